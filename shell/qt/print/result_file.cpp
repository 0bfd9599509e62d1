// The documents folder found as the desktop names it, and the score sheet written there whole.
#include "shell/qt/print/result_file.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>

namespace zelmora {

namespace {

bool isAbsolute(const QByteArray& path) { return path.startsWith('/'); }

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a shell assignment, "$HOME/…" or an
// absolute path in double quotes. Empty when the file or the entry is missing.
QByteArray userDirsEntry(const QByteArray& file) {
  // Read by its bytes: a home folder's name need not be UTF-8.
  const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < (1 << 20)) text.append(buffer, n);
  ::close(fd);
  QByteArray value;
  for (const QByteArray& raw : text.split('\n')) {
    const QByteArray line = raw.trimmed();
    const QByteArray key = "XDG_DOCUMENTS_DIR=";
    if (!line.startsWith(key)) continue;
    const QByteArray rest = line.mid(key.size());
    QByteArray parsed;
    if (rest.startsWith('"')) {
      for (qsizetype i = 1; i < rest.size() && rest[i] != '"'; ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        parsed += rest[i];
      }
    } else {
      parsed = rest;
    }
    value = parsed;  // the last assignment counts, as in the shell
  }
  return value;
}

// mkdir -p on bytes. 0 or the errno of the step that failed; `failed` names where.
int makeFolders(const QByteArray& path, QByteArray* failed) {
  struct stat st {};
  if (::stat(path.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return 0;
    *failed = path;
    return ENOTDIR;
  }
  qsizetype from = 1;
  while (true) {
    const qsizetype slash = path.indexOf('/', from);
    const QByteArray step = slash < 0 ? path : path.left(slash);
    if (!step.isEmpty() && !step.endsWith('/') && ::mkdir(step.constData(), 0777) != 0 && errno != EEXIST) {
      *failed = step;
      return errno;
    }
    if (slash < 0) break;
    from = slash + 1;
  }
  if (::stat(path.constData(), &st) != 0) {
    *failed = path;
    return errno;
  }
  if (!S_ISDIR(st.st_mode)) {
    *failed = path;
    return ENOTDIR;
  }
  return 0;
}

QString fileName(const QString& base, const QString& suffix, int n) {
  return n == 1 ? QStringLiteral("%1.%2").arg(base, suffix)
                : QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(suffix);
}

constexpr int kMostNames = 9999;

bool writeAll(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= n;
  }
  // A full disk or a dead device may only show when the data reaches it.
  return ::fsync(fd) == 0;
}

QString cannotWrite(const QByteArray& folder, int errnum) {
  return QStringLiteral("in den Ordner %1 lässt sich nicht schreiben (%2)")
      .arg(displayPath(folder), fileErrorText(errnum));
}

QString noFreeName(const QByteArray& folder) {
  return QStringLiteral("kein freier Dateiname in %1").arg(displayPath(folder));
}

}  // namespace

UserDirs UserDirs::fromProcess() {
  UserDirs dirs;
  dirs.home = qgetenv("HOME");
  dirs.configHome = qgetenv("XDG_CONFIG_HOME");
  // getpwuid_r: a print runs beside other threads.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  QByteArray buffer(size > 0 ? size : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), static_cast<size_t>(buffer.size()), &found) == ERANGE &&
         buffer.size() < (1 << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (found != nullptr && found->pw_dir != nullptr) dirs.accountHome = found->pw_dir;
  return dirs;
}

QByteArray documentsFolder(const UserDirs& dirs, QString* error) {
  const QByteArray home = isAbsolute(dirs.home) ? dirs.home
                          : isAbsolute(dirs.accountHome) ? dirs.accountHome
                                                         : QByteArray();
  const QByteArray config = isAbsolute(dirs.configHome) ? dirs.configHome
                            : home.isEmpty()             ? QByteArray()
                                                         : joined(home, ".config");
  QByteArray folder;
  if (!config.isEmpty()) {
    const QByteArray entry = userDirsEntry(joined(config, "user-dirs.dirs"));
    if (entry == "$HOME" || entry.startsWith("$HOME/")) {
      if (!home.isEmpty()) folder = home + entry.mid(5);
    } else if (isAbsolute(entry)) {
      folder = entry;
    }
  }
  if (folder.isEmpty() && !home.isEmpty()) folder = joined(home, "Documents");
  if (folder.isEmpty()) {
    if (error) *error = QStringLiteral("es gibt keinen persönlichen Ordner für die Datei");
    return {};
  }
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  QByteArray failed;
  if (const int err = makeFolders(folder, &failed); err != 0) {
    if (error) {
      *error = err == ENOTDIR ? QStringLiteral("%1 ist kein Ordner").arg(displayPath(failed))
                              : QStringLiteral("der Ordner %1 lässt sich nicht anlegen (%2)")
                                    .arg(displayPath(folder), fileErrorText(err));
    }
    return {};
  }
  return folder;
}

QByteArray saveNewFile(const QByteArray& folder, const QString& base, const QString& suffix,
                       const QByteArray& bytes, QString* error) {
  const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Some file systems (network ones, FAT) have no unnamed files.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
      return saveNewFileViaTemporaryName(folder, base, suffix, bytes, error);
    }
    if (error) *error = cannotWrite(folder, errno);
    return {};
  }
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  QByteArray made;
  int err = 0;
  if (!writeAll(fd, bytes)) {
    err = errno;
  } else {
    for (int n = 1; n <= kMostNames && made.isEmpty() && err == 0; ++n) {
      const QByteArray target = joined(folder, QFile::encodeName(fileName(base, suffix, n)));
      // Naming the written file fails on any existing name, links to nowhere included.
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) {
        made = target;
      } else if (errno != EEXIST) {
        err = errno;
      }
    }
  }
  ::close(fd);  // an unnamed file vanishes with its last descriptor
  if (made.isEmpty() && error) *error = err != 0 ? cannotWrite(folder, err) : noFreeName(folder);
  return made;
}

QByteArray saveNewFileViaTemporaryName(const QByteArray& folder, const QString& base,
                                       const QString& suffix, const QByteArray& bytes,
                                       QString* error) {
  QByteArray temp = joined(folder, "." + QFile::encodeName(base) + ".XXXXXX");
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = cannotWrite(folder, errno);
    return {};
  }
  // mkostemp makes the file for its owner alone; a saved document is as readable as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  int err = 0;
  if (!writeAll(fd, bytes)) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  QByteArray made;
  for (int n = 1; n <= kMostNames && made.isEmpty() && err == 0; ++n) {
    const QByteArray target = joined(folder, QFile::encodeName(fileName(base, suffix, n)));
    // A hard link fails on an existing name; the temporary name goes afterwards.
    if (::link(temp.constData(), target.constData()) == 0) {
      made = target;
    } else if (errno != EEXIST) {
      err = errno;
    }
  }
  ::unlink(temp.constData());
  if (made.isEmpty() && error) *error = err != 0 ? cannotWrite(folder, err) : noFreeName(folder);
  return made;
}

QString displayPath(const QByteArray& path) {
  // Bytes that are not UTF-8 show as replacement characters here, and only here.
  return QString::fromUtf8(path);
}

QString fileErrorText(int errnum) {
  switch (errnum) {
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("auf dem Datenträger ist kein Platz mehr");
    case EACCES:
    case EPERM:
      return QStringLiteral("keine Berechtigung");
    case EROFS:
      return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOENT:
      return QStringLiteral("den Ordner gibt es nicht");
    case ENOTDIR:
      return QStringLiteral("ein Teil des Pfads ist kein Ordner");
    case ENAMETOOLONG:
      return QStringLiteral("der Pfad ist zu lang");
    case ELOOP:
      return QStringLiteral("der Pfad hat zu viele Verknüpfungen");
    case EIO:
      return QStringLiteral("der Datenträger meldet einen Fehler");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("zu viele offene Dateien");
    case EMLINK:
      return QStringLiteral("der Ordner ist voll");
    default:
      return QStringLiteral("Fehler Nr. %1").arg(errnum);
  }
}

}  // namespace zelmora
