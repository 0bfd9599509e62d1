#pragma once
// The user's documents folder, found the way the desktop names it, where a score sheet that could
// not be printed is saved. Paths are bytes as the file system has them: a name that is not UTF-8
// stays as it is.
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

}  // namespace zelmora
