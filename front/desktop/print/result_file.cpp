// The score sheet written whole under a name of its own, through an unnamed file or a temporary
// name.
#include "front/desktop/print/result_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QScopeGuard>
#include <cerrno>

#include "front/desktop/platform/unique_fd.h"

namespace zelmora {

namespace {

QString fileName(const QString& base, const QString& suffix, int n) {
  return n == 1 ? QStringLiteral("%1.%2").arg(base, suffix) : QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(suffix);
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

// No file: `error` says why.
QByteArray failed(const QByteArray& folder, int errnum, QString* error) {
  if (error) *error = cannotWrite(folder, errnum);
  return {};
}

// Gives the written file the first free name: `base.suffix`, else `base-2.suffix`, …. `link`
// makes a name for the file, as link(2) does: it fails on any existing name, links to nowhere
// included, so no file is ever replaced. Returns the path, or empty with `error` set.
template <typename Link>
QByteArray claimName(const QByteArray& folder, const QString& base, const QString& suffix, QString* error,
                     const Link& link) {
  for (int n = 1; n <= kMostNames; ++n) {
    const QByteArray target = joinedPath(folder, QFile::encodeName(fileName(base, suffix, n)));
    if (link(target) == 0) return target;
    if (errno != EEXIST) return failed(folder, errno, error);
  }
  if (error) *error = noFreeName(folder);
  return {};
}

}  // namespace

QByteArray saveNewFile(const QByteArray& folder, const QString& base, const QString& suffix, const QByteArray& bytes,
                       QString* error) {
  // An unnamed file vanishes with its last descriptor: nothing is left behind on any way out.
  const UniqueFd fd(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!fd) {
    // Some file systems (network ones, FAT) have no unnamed files.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
      return saveNewFileViaTemporaryName(folder, base, suffix, bytes, error);
    }
    return failed(folder, errno, error);
  }
  if (!writeAll(fd.get(), bytes)) return failed(folder, errno, error);
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
  return claimName(folder, base, suffix, error, [&self](const QByteArray& target) {
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW);
  });
}

QByteArray saveNewFileViaTemporaryName(const QByteArray& folder, const QString& base, const QString& suffix,
                                       const QByteArray& bytes, QString* error) {
  QByteArray temp = joinedPath(folder, "." + QFile::encodeName(base) + ".XXXXXX");
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd) return failed(folder, errno, error);
  // The temporary name goes on every way out, after the file has its own name or not.
  const auto removeTemporary = qScopeGuard([&temp] { ::unlink(temp.constData()); });
  // mkostemp makes the file for its owner alone; a saved document is as readable as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd.get(), 0666 & ~mask);
  if (!writeAll(fd.get(), bytes)) return failed(folder, errno, error);
  // A write that failed late shows only in close().
  if (fd.reset() != 0) return failed(folder, errno, error);
  return claimName(folder, base, suffix, error,
                   [&temp](const QByteArray& target) { return ::link(temp.constData(), target.constData()); });
}

}  // namespace zelmora
