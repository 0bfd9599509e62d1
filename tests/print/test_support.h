#pragma once
// Pieces the printing tests share: the game screen with the white sheet over it, environment
// variables set for one test, the words of a PDF with their places, and files named by bytes
// (Qt's file classes would turn a name that is not UTF-8 into another one).
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"

namespace zelmora {

// The game screen after the print button moved the white sheet over it, on a fake clock.
struct SheetScreen {
  std::int64_t clockMs = 0;
  QtHost host{kPlayerKeys, [this] { return clockMs; }};
  MixingRandom random{7};
  App app{host, random};

  SheetScreen() {
    host.attach(app.program());
    Spiel& spiel = app.spiel();
    app.program().show(spiel);
    Control& sheet = spiel.control("Frame1");
    sheet.show();
    sheet.setTop(0);
    sheet.setLeft(0);
    spiel.control("Label11").setCaption("4711");
    spiel.control("Label13").setCaption("3");
    QCoreApplication::processEvents();
  }
  ~SheetScreen() {
    app.program().end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QWidget& window() { return *host.window(app.spiel()); }
};

// Sets (or, with no value, unsets) an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<QByteArray>& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

struct Word {
  QString text;
  double x, y;  // top-left, in points from the page's top-left
};

// Words of the PDF's first page with their places, by pdftotext.
inline std::vector<Word> pdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext (poppler-utils) failed on " << pdf.toStdString() << ": "
                  << p.errorString().toStdString() << p.readAllStandardError().toStdString();
    return {};
  }
  std::vector<Word> words;
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

inline const Word* findWord(const std::vector<Word>& words, const QString& text) {
  for (const Word& w : words) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

inline bool writeBytes(const QByteArray& path, const QByteArray& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  return ::close(fd) == 0 && ok;
}

inline QByteArray readBytes(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<unreadable>";
  QByteArray all;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, n);
  ::close(fd);
  return all;
}

// Names in a folder, sorted; dot files included.
inline std::vector<QByteArray> namesIn(const QByteArray& folder) {
  std::vector<QByteArray> names;
  if (DIR* d = ::opendir(folder.constData())) {
    while (dirent* e = ::readdir(d)) {
      const QByteArray name(e->d_name);
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A temporary folder that is removed with whatever names are in it.
class ScratchDir {
 public:
  ScratchDir() {
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/zelmora-print-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    if (path_.isEmpty()) return;
    ::nftw(
        path_.constData(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  bool isValid() const { return !path_.isEmpty(); }
  const QByteArray& path() const { return path_; }
  QString qpath() const { return QFile::decodeName(path_); }

 private:
  QByteArray path_;
};

}  // namespace zelmora
