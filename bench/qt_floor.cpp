// zelmora-qt-floor: the least a Qt program pays for the title screen's window, an empty window
// of the same size set up as the game sets itself up. The benchmarks compare the game with it.
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Zelmora"));
  window.setFixedSize(485, 498);
  window.show();
  return QApplication::exec();
}
