// The places of a button's picture and caption.
#include "front/common/button_face.h"

#include <algorithm>

namespace zelmora {

ButtonFace layOutButtonFace(int width, int height, int pictureWidth, int pictureHeight, int captionHeight,
                            int inkRows) {
  const int innerTop = kButtonBorder;
  const int innerBottom = height - kButtonBorder;  // one past the last row inside
  ButtonFace face;
  if (pictureWidth <= 0 || pictureHeight <= 0) {
    face.captionTop = (height - captionHeight) / 2;
    return face;
  }
  face.captionTop = innerBottom - captionHeight;
  const int room = face.captionTop - innerTop;
  if (room < pictureHeight) face.captionTop = std::max(face.captionTop, innerBottom - std::max(0, inkRows));
  face.pictureLeft = (width - pictureWidth) / 2;
  face.pictureTop = innerTop + std::max(0, (room - pictureHeight) / 2);
  return face;
}

}  // namespace zelmora
