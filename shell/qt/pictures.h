#pragma once
// Drawing of the stored pictures. Until a picture is packed as a Qt resource
// (":/pictures/<number>.png", the number of its PictureId) a placeholder shows its box.
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include "shell/picture_id.h"

namespace zelmora {

// Draws the picture into `box`: scaled to it when `stretch` (nearest neighbour, crisp pixels),
// otherwise at its own size from the top-left corner, clipped to the box.
// PictureId::None draws nothing.
void drawPicture(QPainter& painter, PictureId id, QRect box, bool stretch);

// The colour a placeholder is filled with: muted, and different for neighbouring ids.
QColor placeholderColour(PictureId id);

// Whether the picture is packed with the program (otherwise only its placeholder exists).
bool hasStoredPicture(PictureId id);

// The picture as a pixmap of its own size (placeholders: `fallback`), e.g. for icons.
QPixmap picturePixmap(PictureId id, QSize fallback);

}  // namespace zelmora
