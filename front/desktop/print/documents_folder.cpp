// The documents folder as the desktop names it: user-dirs.dirs, read by its bytes, else
// `Documents` in the home folder; made where it is missing.
#include "front/desktop/print/documents_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "front/desktop/platform/unique_fd.h"
#include "front/desktop/print/file_paths.h"

namespace zelmora {

namespace {

bool isAbsolute(const QByteArray& path) { return path.startsWith('/'); }

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a shell assignment, "$HOME/…" or an
// absolute path in double quotes. Empty when the file or the entry is missing.
QByteArray userDirsEntry(const QByteArray& file) {
  // Read by its bytes: a home folder's name need not be UTF-8.
  const UniqueFd fd(::open(file.constData(), O_RDONLY | O_CLOEXEC));
  if (!fd) return {};
  QByteArray text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd.get(), buffer, sizeof buffer)) > 0 && text.size() < (1 << 20)) text.append(buffer, n);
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

// Where making a folder stopped: the step (the folder itself or one above it) and why.
struct FolderFailure {
  QByteArray step;
  std::error_code why;
};

// mkdir -p, one step at a time so that a failure names the step it came at. A step that exists
// but is no folder fails with ENOTDIR.
std::optional<FolderFailure> makeFolders(const QByteArray& path) {
  namespace fs = std::filesystem;
  fs::path step;
  for (const fs::path& part : fs::path(path.toStdString())) {
    step /= part;
    std::error_code error;
    fs::create_directory(step, error);
    // An existing step that is not a folder comes back as EEXIST.
    if (error == std::errc::file_exists) error = std::make_error_code(std::errc::not_a_directory);
    if (error) return FolderFailure{QByteArray::fromStdString(step.native()), error};
  }
  return std::nullopt;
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
  const QByteArray home = isAbsolute(dirs.home)          ? dirs.home
                          : isAbsolute(dirs.accountHome) ? dirs.accountHome
                                                         : QByteArray();
  const QByteArray config = isAbsolute(dirs.configHome) ? dirs.configHome
                            : home.isEmpty()            ? QByteArray()
                                                        : joinedPath(home, ".config");
  QByteArray folder;
  if (!config.isEmpty()) {
    const QByteArray entry = userDirsEntry(joinedPath(config, "user-dirs.dirs"));
    if (entry == "$HOME" || entry.startsWith("$HOME/")) {
      if (!home.isEmpty()) folder = home + entry.mid(5);
    } else if (isAbsolute(entry)) {
      folder = entry;
    }
  }
  if (folder.isEmpty() && !home.isEmpty()) folder = joinedPath(home, "Documents");
  if (folder.isEmpty()) {
    if (error) *error = QStringLiteral("es gibt keinen persönlichen Ordner für die Datei");
    return {};
  }
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  if (const auto failure = makeFolders(folder)) {
    if (error) {
      *error = failure->why == std::errc::not_a_directory
                   ? QStringLiteral("%1 ist kein Ordner").arg(displayPath(failure->step))
                   : QStringLiteral("der Ordner %1 lässt sich nicht anlegen (%2)")
                         .arg(displayPath(folder), fileErrorText(failure->why.value()));
    }
    return {};
  }
  return folder;
}

}  // namespace zelmora
