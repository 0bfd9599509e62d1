// The saved score sheet: which folder it goes to, and a file that is there whole or not at all.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>

#include "front/desktop/print/documents_folder.h"
#include "front/desktop/print/result_file.h"
#include "tests/print/test_support.h"

namespace zelmora {
namespace {

// Follows links, so a link to a folder counts as one. False for a missing path as well as for a
// file, so callers can't tell the two apart.
bool isDir(const QByteArray& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p by bytes.
bool makeDirs(const QByteArray& path) {
  // The search starts at index 1 so that the leading slash doesn't yield an empty first path. For
  // "/tmp/r/home/.config" it makes /tmp, /tmp/r and /tmp/r/home. Results are ignored because most
  // parents exist already; a parent that could not be made shows up in the last mkdir.
  for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1)) {
    ::mkdir(path.left(slash).constData(), 0755);
  }
  // A folder that is already there is a success, but mkdir fails the same way on a file of that
  // name, hence the second check.
  return ::mkdir(path.constData(), 0755) == 0 || isDir(path);
}

// --- The documents folder --------------------------------------------------------------------

struct FolderCase {
  const char* what;
  std::optional<QByteArray> home;  // relative to the case's root where it starts with "@"
  QByteArray configHome;           // likewise; empty: not set
  QByteArray accountHome;          // likewise
  QByteArray userDirsLine;         // written to the user-dirs file the case reads; empty: none
  // Written without "@", since the check puts the root in front itself. An empty value is also
  // what sends a case down the error branch.
  QByteArray expected;             // relative to the root; empty: no folder, an error
  QByteArray errorPart;            // what the error says, when there is one; "@" is the root
};

// With root /tmp/r, "@home" becomes /tmp/r/home. "relhome" and "" come back unchanged, which is
// how the relative and empty cases reach documentsFolder as they stand.
QByteArray resolve(const QByteArray& root, const QByteArray& value) {
  return value.startsWith('@') ? root + '/' + value.mid(1) : value;
}

TEST(DocumentsFolder, AbsoluteAndRealWhateverTheEnvironmentSays) {
  const std::vector<FolderCase> cases = {
      {"home set, no user-dirs file", "@home", "", "@account", "", "home/Documents", {}},
      {"user-dirs under $HOME", "@home", "", "@account", R"(XDG_DOCUMENTS_DIR="$HOME/Dokumente")",
       "home/Dokumente", {}},
      {"user-dirs absolute", "@home", "", "@account", R"(XDG_DOCUMENTS_DIR="@ablage/Meine Sachen")",
       "ablage/Meine Sachen", {}},
      {"user-dirs relative: ignored", "@home", "", "@account", R"(XDG_DOCUMENTS_DIR="Ablage")",
       "home/Documents", {}},
      {"user-dirs with escapes, the last line counts", "@home", "", "@account",
       "XDG_DOCUMENTS_DIR=\"$HOME/alt\"\n# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Doku \\\"mente\\\"\"",
       "home/Doku \"mente\"", {}},
      {"HOME unset", std::nullopt, "", "@account", "", "account/Documents", {}},
      {"HOME empty", "", "", "@account", "", "account/Documents", {}},
      {"HOME relative", "relhome", "", "@account", "", "account/Documents", {}},
      {"HOME relative, the account's user-dirs", "relhome", "", "@account",
       R"(XDG_DOCUMENTS_DIR="$HOME/Dokumente")", "account/Dokumente", {}},
      {"XDG_CONFIG_HOME relative: ignored", "@home", "relconf", "@account",
       R"(XDG_DOCUMENTS_DIR="$HOME/Dokumente")", "home/Dokumente", {}},
      {"XDG_CONFIG_HOME absolute", "@home", "@conf", "@account", R"(XDG_DOCUMENTS_DIR="$HOME/Ablage")",
       "home/Ablage", {}},
      {"HOME not UTF-8", "@h\xe4me", "", "@account", "", "h\xe4me/Documents", {}},
      {"HOME not UTF-8, its user-dirs", "@h\xe4me", "", "@account", "XDG_DOCUMENTS_DIR=\"$HOME/D\xf6kumente\"",
       "h\xe4me/D\xf6kumente", {}},
      {"no home anywhere", "", "", "", "", "", "es gibt keinen persönlichen Ordner"},
      {"documents folder is a file", "@blocked", "", "@account", "", "", "@blocked/Documents ist kein Ordner"},
      {"a file above the documents folder: the file is named", "@blocked", "", "@account",
       R"(XDG_DOCUMENTS_DIR="$HOME/Documents/Zelmora")", "", "@blocked/Documents ist kein Ordner"},
      {"a folder that cannot be made: which and why", "@home", "", "@account",
       "XDG_DOCUMENTS_DIR=\"$HOME/" + QByteArray(300, 'x') + "/Zelmora\"", "",
       "der Ordner @home/" + QByteArray(300, 'x') + "/Zelmora lässt sich nicht anlegen (der Pfad ist zu lang)"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new root for each case, so a folder made by one can't satisfy the next. QTemporaryDir
    // would not do here: some cases leave names that are not UTF-8, and this class removes them by
    // bytes.
    ScratchDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray root = dir.path();
    UserDirs dirs;
    // An unset HOME becomes a null array and an empty one stays empty but not null; both must lead
    // to the account's home.
    dirs.home = c.home ? resolve(root, *c.home) : QByteArray();
    dirs.configHome = resolve(root, c.configHome);
    dirs.accountHome = resolve(root, c.accountHome);
    // Laid out for every case, though only those with "@blocked" as home run into it: a plain file
    // sits where the documents folder would go.
    ASSERT_EQ(::mkdir(root + "/blocked", 0755), 0);
    ASSERT_TRUE(writeBytes(root + "/blocked/Documents", "not a folder"));
    if (!c.userDirsLine.isEmpty()) {
      // The file where this case looks for it: XDG_CONFIG_HOME if absolute, else the home's.
      const QByteArray home = dirs.home.startsWith('/') ? dirs.home : dirs.accountHome;
      // Mirrors the lookup expected of documentsFolder. With HOME "relhome" the file goes to
      // account/.config, with XDG_CONFIG_HOME "relconf" to home/.config. If the lookup rule
      // changes, this must change too, or the cases read no file at all.
      const QByteArray config = dirs.configHome.startsWith('/') ? dirs.configHome : home + "/.config";
      ASSERT_TRUE(makeDirs(config));
      QByteArray line = c.userDirsLine;
      line.replace("@", root + '/');
      ASSERT_TRUE(writeBytes(config + "/user-dirs.dirs", line + '\n'));
    }
    // A relative entry would be resolved against the current folder, so that folder must stay the
    // same and gain none of the stray names checked below.
    const QByteArray cwdBefore = QFile::encodeName(QDir::currentPath());
    QString error;
    const QByteArray folder = documentsFolder(dirs, &error);
    if (c.expected.isEmpty()) {
      EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
      QByteArray says = c.errorPart;
      says.replace("@", root + '/');
      // Only a part of the message is compared. The case with 300 letters relies on a single name
      // being limited to 255 bytes on the usual Linux file systems.
      EXPECT_TRUE(error.contains(QString::fromUtf8(says))) << error.toStdString();
    } else {
      // Compared as bytes, so a name such as "h\xe4me" has to come through unconverted.
      EXPECT_EQ(folder, root + '/' + c.expected) << error.toStdString();
      // The folder must exist, not just be named. Without a user-dirs file not even the home was
      // made beforehand, so documentsFolder has to make the parents too.
      EXPECT_TRUE(isDir(root + '/' + c.expected));
    }
    // Nothing named after the relative entries, and no folder with a replacement character.
    for (const char* stray : {"relhome", "relconf", "Ablage"}) {
      EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QString::fromUtf8(stray)))) << stray;
    }
    EXPECT_EQ(QFile::encodeName(QDir::currentPath()), cwdBefore);
    // These bytes are U+FFFD in UTF-8, which a name that is not UTF-8 picks up when it passes
    // through a QString. Only the top level is listed, which is where "h\xe4me" lies.
    for (const QByteArray& name : namesIn(root)) {
      EXPECT_FALSE(name.contains("\xef\xbf\xbd")) << name.toStdString();
    }
  }
}

TEST(DocumentsFolder, ReadsHomeAndConfigFromTheEnvironmentAndTheAccount) {
  ScopedEnv home("HOME", QByteArray("/somewhere/h\xe4me"));
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  const UserDirs dirs = UserDirs::fromProcess();
  EXPECT_EQ(dirs.home, QByteArray("/somewhere/h\xe4me"));
  EXPECT_TRUE(dirs.configHome.isEmpty());
  // The account's home as the system's own tool reports it.
  QProcess getent;
  getent.start(QStringLiteral("getent"), {QStringLiteral("passwd"), QString::number(::getuid())});
  ASSERT_TRUE(getent.waitForFinished(10000));
  const QList<QByteArray> fields = getent.readAllStandardOutput().trimmed().split(':');
  // A passwd line reads name:password:uid:gid:comment:home:shell, so the home is field 5 and at
  // least six fields must be there before it is read.
  ASSERT_GE(fields.size(), 6);
  EXPECT_EQ(dirs.accountHome, fields[5]);
}

// --- Saving whole ----------------------------------------------------------------------------

using SaveFunction = QByteArray (*)(const QByteArray&, const QString&, const QString&, const QByteArray&,
                                    QString*);

struct SaveWay {
  const char* name;
  SaveFunction save;
};

// Both functions share one signature and must meet the same expectations; another way of saving
// needs only a row here.
const SaveWay kSaveWays[] = {
    {"unnamed file, then its name", &saveNewFile},
    {"temporary name, then the name", &saveNewFileViaTemporaryName},
};

TEST(SaveNewFile, NeverReplacesAFileAndLeavesNothingBehind) {
  for (const SaveWay& way : kSaveWays) {
    SCOPED_TRACE(way.name);
    ScratchDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder whose name is not UTF-8, kept byte for byte.
    const QByteArray folder = dir.path() + "/Dokumente-\xe4";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QString base = QStringLiteral("Zelmora-Ergebnis-2026-12-13_15-40-12");
    // Someone else's file under the first name, and a link to nowhere under the third.
    ASSERT_TRUE(writeBytes(folder + "/" + QFile::encodeName(base) + ".pdf", "fremd"));
    // A check that follows links would call this name free, yet it is taken. Writing through the
    // link would create its target, which is relative and so would appear in this folder and in
    // the listing below.
    ASSERT_EQ(::symlink("nirgends", (folder + "/" + QFile::encodeName(base) + "-3.pdf").constData()), 0);

    std::vector<QByteArray> made;
    // The same base name three times, so each save has to find the next free number.
    for (const char* content : {"eins", "zwei", "drei"}) {
      QString error;
      const QByteArray path = way.save(folder, base, QStringLiteral("pdf"), content, &error);
      ASSERT_FALSE(path.isEmpty()) << error.toStdString();
      EXPECT_EQ(readBytes(path), QByteArray(content));
      // Cuts off the folder and the slash, leaving the bare file name.
      made.push_back(path.mid(folder.size() + 1));
    }
    const QByteArray b = QFile::encodeName(base);
    // "eins" finds the plain name taken and gets -2. "zwei" finds the plain name, -2 and the link
    // at -3 taken and gets -4, and "drei" gets -5.
    EXPECT_EQ(made, (std::vector<QByteArray>{b + "-2.pdf", b + "-4.pdf", b + "-5.pdf"}));
    EXPECT_EQ(readBytes(folder + "/" + b + ".pdf"), QByteArray("fremd"));
    EXPECT_FALSE(QFileInfo::exists(dir.qpath() + "/nirgends"));
    // The files and the link, and no temporary file.
    EXPECT_EQ(namesIn(folder), (std::vector<QByteArray>{b + "-2.pdf", b + "-3.pdf", b + "-4.pdf",
                                                        b + "-5.pdf", b + ".pdf"}));
  }
}

TEST(SaveNewFile, SaysWhyInGermanAndLeavesNothing) {
  struct Case {
    const char* what;
    const char* folder;  // under the case's root
    const char* says;
  };
  const Case cases[] = {
      {"missing folder", "fehlt", "in den Ordner %1 lässt sich nicht schreiben (den Ordner gibt es nicht)"},
      {"a file for a folder", "datei", "in den Ordner %1 lässt sich nicht schreiben (ein Teil des Pfads ist kein Ordner)"},
  };
  for (const SaveWay& way : kSaveWays) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << way.name << ", " << c.what);
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      // Present in both cases: it is the "folder" of the second, and the only name that may remain
      // after either. The missing folder must therefore not be made by the save.
      ASSERT_TRUE(writeBytes(QFile::encodeName(dir.filePath("datei")), "x"));
      const QByteArray folder = QFile::encodeName(dir.filePath(QString::fromUtf8(c.folder)));
      QString error;
      EXPECT_TRUE(way.save(folder, QStringLiteral("x"), QStringLiteral("pdf"), "data", &error).isEmpty());
      // The whole message is compared, with the folder's full path in place of %1.
      EXPECT_EQ(error, QString::fromUtf8(c.says).arg(QFile::decodeName(folder)));
      EXPECT_EQ(namesIn(QFile::encodeName(dir.path())), (std::vector<QByteArray>{"datei"}));
    }
  }
}

TEST(FileErrorText, GermanForEveryCauseAndNeverTheSystemsEnglish) {
  // Two causes may share a text, as a full disk and a used-up quota do. EPROTO, 71 on Linux,
  // stands for errors without a text of their own, which show their number. The texts for ENOENT
  // and ENOTDIR also appear in the messages of the test above, so new wording has to change in
  // both.
  const std::pair<int, const char*> cases[] = {
      {ENOSPC, "auf dem Datenträger ist kein Platz mehr"},
      {EDQUOT, "auf dem Datenträger ist kein Platz mehr"},
      {EACCES, "keine Berechtigung"},
      {EROFS, "der Datenträger ist schreibgeschützt"},
      {ENOENT, "den Ordner gibt es nicht"},
      {EIO, "der Datenträger meldet einen Fehler"},
      {ENOTDIR, "ein Teil des Pfads ist kein Ordner"},
      {EPROTO, "Fehler Nr. 71"},
  };
  for (const auto& [errnum, text] : cases) {
    EXPECT_EQ(fileErrorText(errnum), QString::fromUtf8(text)) << errnum;
  }
}

}  // namespace
}  // namespace zelmora
