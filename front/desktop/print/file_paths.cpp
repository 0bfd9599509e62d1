// Paths by their bytes, and what the player reads of them and of a failed file operation.
#include "front/desktop/print/file_paths.h"

#include <cerrno>

namespace zelmora {

QByteArray joinedPath(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString displayPath(const QByteArray& path) {
  // Bytes that are not UTF-8 show as replacement characters here, and only here.
  return QString::fromUtf8(path);
}

QString fileErrorText(int errnum) {
  switch (errnum) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("auf dem Datenträger ist kein Platz mehr");
    case EACCES:
    case EPERM: return QStringLiteral("keine Berechtigung");
    case EROFS: return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOENT: return QStringLiteral("den Ordner gibt es nicht");
    case ENOTDIR: return QStringLiteral("ein Teil des Pfads ist kein Ordner");
    case ENAMETOOLONG: return QStringLiteral("der Pfad ist zu lang");
    case ELOOP: return QStringLiteral("der Pfad hat zu viele Verknüpfungen");
    case EIO: return QStringLiteral("der Datenträger meldet einen Fehler");
    case EMFILE:
    case ENFILE: return QStringLiteral("zu viele offene Dateien");
    case EMLINK: return QStringLiteral("der Ordner ist voll");
    default: return QStringLiteral("Fehler Nr. %1").arg(errnum);
  }
}

}  // namespace zelmora
