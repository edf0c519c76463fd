// File names that are not UTF-8: never turned into the name of another file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/FileNames.h"

namespace {

using platform::DocumentPaths;
using platform::FileNameFromBytes;
using platform::FileNameMayBeAnother;
using platform::ReceivedDocumentPaths;

const QByteArray kBad("bad\xff\xfename.qvarc");
// What Qt makes of kBad: another file's name once encoded again.
const QString kShown = QString::fromUtf8("bad\xef\xbf\xbd\xef\xbf\xbdname.qvarc");

void Touch(const QByteArray& path) {
  // Through the C library: Qt cannot name a file whose bytes are not UTF-8.
  FILE* file = std::fopen(path.constData(), "w");
  ASSERT_NE(file, nullptr) << path.constData();
  std::fclose(file);
}

TEST(FileNames, OnlyNamesThatGiveTheSameBytesBackBecomeText) {
  struct Case {
    QByteArray bytes;
    std::optional<QString> text;
  } cases[] = {
      {"plain.qvarc", QString("plain.qvarc")},
      {"Dichiarazione Rossi 2013 \xc3\xa8.qvarc",
       QString::fromUtf8("Dichiarazione Rossi 2013 è.qvarc")},
      {QFile::encodeName(kShown), kShown},  // U+FFFD written as such is a name like any other
      {kBad, std::nullopt},
      {"latin1-\xe8.qvarc", std::nullopt},
      {"overlong-\xc0\xaf.qvarc", std::nullopt},
      {QByteArray("realdb.db\0.qvarc", 16), std::nullopt},  // no name holds a NUL
  };
  for (const Case& c : cases) EXPECT_EQ(FileNameFromBytes(c.bytes), c.text) << c.bytes.constData();
}

TEST(FileNames, CommandLineDocumentsAreAbsoluteOrEmpty) {
  QTemporaryDir dir;
  const QString cwd = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const QString here = QDir::currentPath();
  EXPECT_EQ(
      DocumentPaths({"a.qvarc", kBad, QFile::encodeName(here + "/sub/../b.qvarc"), "/x/" + kBad}),
      QStringList({here + "/a.qvarc", QString(), here + "/b.qvarc", QString()}));

  // A relative name in a folder whose own name cannot be kept.
  const QByteArray folder = QFile::encodeName(here) + "/cartella\xff";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  ASSERT_EQ(::chdir(folder.constData()), 0);
  EXPECT_EQ(DocumentPaths({"a.qvarc", QFile::encodeName(here + "/a.qvarc")}),
            QStringList({QString(), here + "/a.qvarc"}));
  QDir::setCurrent(cwd);
}

// The names a later start hands over arrive as text: kept only when they are
// absolute and their bytes read back as the same text, as on the command line.
TEST(FileNames, ReceivedDocumentsAreAbsoluteOrEmpty) {
  const QString nul = QStringLiteral("/docs/realdb.db") + QChar(0) + QStringLiteral(".qvarc");
  const QString surrogate = QStringLiteral("/docs/") + QChar(0xD800) + QStringLiteral(".qvarc");
  const QString reversed = QStringLiteral("/docs/") + QChar(0xDC00) + QChar(0xD800) + ".qvarc";
  const QString accented = QString::fromUtf8("/docs/Dichiarazione Rossi 2013 \xc3\xa8.qvarc");
  const QString emoji = QString::fromUtf8("/docs/\xf0\x9f\x93\x84.qvarc");  // a surrogate pair
  EXPECT_EQ(ReceivedDocumentPaths({accented, nul, surrogate, reversed, emoji, "/" + kShown,
                                   "relativo.qvarc", QString()}),
            QStringList({accented, QString(), QString(), QString(), emoji, "/" + kShown, QString(),
                         QString()}));
}

TEST(FileNames, ADialogsNameMayStandForAnotherFile) {
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path());
  Touch(folder + '/' + kBad);
  Touch(QFile::encodeName(dir.filePath(kShown)));
  EXPECT_TRUE(FileNameMayBeAnother(dir.filePath(kShown)));
  EXPECT_FALSE(FileNameMayBeAnother(dir.filePath("plain.qvarc")));

  // A folder whose name Qt cannot keep, shown with U+FFFD.
  ASSERT_EQ(::mkdir((folder + "/cartella\xff").constData(), 0700), 0);
  ASSERT_EQ(
      ::mkdir(
          QFile::encodeName(dir.filePath(QString::fromUtf8("cartella\xef\xbf\xbd"))).constData(),
          0700),
      0);
  EXPECT_TRUE(
      FileNameMayBeAnother(dir.filePath(QString::fromUtf8("cartella\xef\xbf\xbd/doc.qvarc"))));

  // Once only the name written with U+FFFD is left, it is that file's own.
  ASSERT_EQ(::unlink((folder + '/' + kBad).constData()), 0);
  EXPECT_FALSE(FileNameMayBeAnother(dir.filePath(kShown)));
  EXPECT_FALSE(FileNameMayBeAnother(dir.filePath("manca/" + kShown)))
      << "a folder that is not there";
}

}  // namespace
