// The folders Qt looks in for platform plugins, before any application object exists.
#include "app/desktop/platform_plugin_check.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "front/desktop/platform/platform_choice.h"

namespace zelmora {

namespace {

// As Qt searches: QT_QPA_PLATFORM_PLUGIN_PATH itself, then "platforms" in every folder of
// QT_PLUGIN_PATH and in Qt's own plugin folder.
std::vector<std::string> platformPluginFolders() {
  std::vector<std::string> folders;
  const QByteArray direct = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!direct.isEmpty()) folders.push_back(direct.toStdString());
  QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  roots.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
  for (const QString& root : roots) folders.push_back((root + QStringLiteral("/platforms")).toStdString());
  return folders;
}

}  // namespace

std::string missingPlatformPluginLine(const std::string& platform) {
  const std::string package = missingPlatformPackage(platform, platformPluginFolders());
  if (package.empty()) return "";
  return "zelmora: kein Fenster möglich: Qts Wayland-Plugin fehlt (es kommt mit dem Paket " + package + ")\n";
}

}  // namespace zelmora
