#pragma once
// The stored pictures and sounds as Qt sees them. The files are embedded as Qt resources
// (":/pictures/<file>", ":/sounds/<file>"); nothing is read from disk at run time.
// Needs a QGuiApplication for cursors and icons.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

#include "assets/picture_id.h"

namespace zelmora {

// The picture as 32-bit ARGB at its own size: bitmaps opaque; icons and the cursor their
// 32 x 32 image with the mask as alpha. Null for PictureId::None. Decoded anew on every call and
// not kept: whoever shows the picture keeps the one copy it draws from.
QImage picture(PictureId id);

// The same pixels in the smallest form that paints them exactly: 8-bit indexed where the picture
// is opaque and has at most 256 colours (every bitmap), otherwise as picture(). For pictures kept
// for drawing: the largest bitmap takes a quarter of the memory it would as 32-bit pixels.
QImage compactPicture(PictureId id);

// A mouse pointer made of the picture: the hand cursor with its own hot spot (12, 1), an icon
// with the hot spot at its centre (16, 16). The default arrow for PictureId::None.
QCursor pointerCursor(PictureId id);

// The program's window icon with every image its icon file holds.
QIcon windowIcon();

// ":/sounds/<file>", the resource path of a sound's embedded wave.
QString soundResource(SoundId id);

// ":/pictures/<file>", the resource path of a picture's stored file; empty for None.
QString pictureResource(PictureId id);

}  // namespace zelmora
