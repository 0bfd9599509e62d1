#pragma once
// Where the saved score sheet goes and how it gets there: the user's documents folder, found
// the way the desktop names it, and a file that appears whole under its name or not at all.
// Paths are bytes as the file system has them: a name that is not UTF-8 stays as it is.
#include <QByteArray>
#include <QString>

namespace zelmora {

// What the documents folder is made of, as this process sees it.
struct UserDirs {
  QByteArray home;         // $HOME, possibly empty or relative
  QByteArray configHome;   // $XDG_CONFIG_HOME, possibly empty or relative
  QByteArray accountHome;  // the home folder the password database gives this user

  static UserDirs fromProcess();
};

// The documents folder, absolute, made if missing: the desktop's user-dirs entry where that is
// absolute, else `Documents` in the home folder. The home folder is $HOME where that is
// absolute, else the account's. Empty, with `error` set, when there is no such folder.
QByteArray documentsFolder(const UserDirs& dirs, QString* error);

// Writes `bytes` to a new file `base.suffix`, else `base-2.suffix`, … in `folder`. The bytes
// go to a file without a name in that folder first, which gets its name only when they are all
// on the disk; an existing file is never replaced. Returns the path, or empty with `error` set;
// then nothing is left in the folder.
QByteArray saveNewFile(const QByteArray& folder, const QString& base, const QString& suffix,
                       const QByteArray& bytes, QString* error);

// The same through a named temporary file, for file systems that have no unnamed ones.
QByteArray saveNewFileViaTemporaryName(const QByteArray& folder, const QString& base,
                                       const QString& suffix, const QByteArray& bytes,
                                       QString* error);

// A path as the player reads it in a message.
QString displayPath(const QByteArray& path);

// Why a file operation failed, in words for the player: "auf dem Datenträger ist kein Platz mehr".
QString fileErrorText(int errnum);

}  // namespace zelmora
