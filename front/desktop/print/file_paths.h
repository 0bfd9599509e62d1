#pragma once
// Paths as the file system has them, bytes that need not be UTF-8, and the words the player
// reads about them.
#include <QByteArray>
#include <QString>

namespace zelmora {

// `name` in `folder`, with one slash between them.
QByteArray joinedPath(const QByteArray& folder, const QByteArray& name);

// A path as the player reads it in a message.
QString displayPath(const QByteArray& path);

// Why a file operation failed, in words for the player: "auf dem Datenträger ist kein Platz mehr".
QString fileErrorText(int errnum);

}  // namespace zelmora
