#pragma once
// Where a button's picture and caption go: the picture at its own size, centred above the
// caption, and the caption's line at the bottom of the button, so that the captions of buttons
// of one height stand level whatever their pictures' sizes. A button without a picture carries
// its caption in the middle. Plain C++, for the desktop and the browser alike.

namespace zelmora {

// The raised border drawn inside a button's box, on each side.
inline constexpr int kButtonBorder = 2;

struct ButtonFace {
  int pictureLeft = 0;  // top-left corner of the picture in the button
  int pictureTop = 0;
  int captionTop = 0;  // top of the caption's line, which spans the width inside the border
};

// The face of a button of `width` x `height` with a picture of `pictureWidth` x
// `pictureHeight` (0 x 0: none) and a caption line `captionHeight` high (0: no caption) whose
// ink ends `inkRows` rows below the line's top. A picture taller than the room above the line
// keeps to the top, and the line then drops what it has below its ink (a caption without
// descenders) so that it meets the picture as little as it can; the caption is painted after
// the picture and stays whole.
ButtonFace layOutButtonFace(int width, int height, int pictureWidth, int pictureHeight, int captionHeight, int inkRows);

}  // namespace zelmora
