#pragma once
// Drawing of the stored pictures, embedded with the program.
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include "assets/picture_id.h"

namespace zelmora {

// Draws the picture into `box`: scaled to it when `stretch` (nearest neighbour, crisp pixels),
// otherwise at its own size from the top-left corner, clipped to the box. Transparent parts of
// icons let what lies beneath show through. PictureId::None draws nothing.
void drawPicture(QPainter& painter, PictureId id, QRect box, bool stretch);

// The picture as a pixmap of its own size (null for None), e.g. for a button's icon.
const QPixmap& picturePixmap(PictureId id);

// Lets go of every picture drawn so far, stretched copies included: a screen that goes takes
// its pictures' memory with it. Those still shown are decoded again when next drawn.
void forgetPictures();

// How many decoded pictures and stretched copies are kept now.
int keptPictures();

}  // namespace zelmora
