#pragma once
// The saved score sheet: a file that appears whole under its name or not at all, and never in
// place of another. Paths are bytes as the file system has them: a name that is not UTF-8 stays
// as it is.
#include <QByteArray>
#include <QString>

#include "front/desktop/print/file_paths.h"

namespace zelmora {

// Writes `bytes` to a new file `base.suffix`, else `base-2.suffix`, … in `folder`. The bytes
// go to a file without a name in that folder first, which gets its name only when they are all
// on the disk; an existing file is never replaced. Returns the path, or empty with `error` set;
// then nothing is left in the folder.
QByteArray saveNewFile(const QByteArray& folder, const QString& base, const QString& suffix, const QByteArray& bytes,
                       QString* error);

// The same through a named temporary file, for file systems that have no unnamed ones.
QByteArray saveNewFileViaTemporaryName(const QByteArray& folder, const QString& base, const QString& suffix,
                                       const QByteArray& bytes, QString* error);

}  // namespace zelmora
