// The resources folder, pictures read once and tried again while missing,
// and launching a file with the desktop's default application.
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

#include "platform/Application.h"
#include "tests/support/Helpers.h"

namespace {

// The source copy of a shipped picture.
QString Shipped(const char* name) {
  return QStringLiteral(QUOTAVIA_SOURCE_RESOURCES "/") + QString::fromLatin1(name);
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    platform::ClearPicturesForTesting();
    platform::SetResourcesFolderForTesting(dir_.path());
  }
  void TearDown() override {
    platform::SetResourcesFolderForTesting(QString());
    platform::SetLauncherForTesting(nullptr);
    platform::ClearPicturesForTesting();
  }
  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  void Ship(const char* name) {
    ASSERT_TRUE(QFile::copy(Shipped(name), Path(QString::fromLatin1(name))));
  }

  platform::Application app_;  // keeps the pictures read
  QTemporaryDir dir_;
};

TEST_F(ResourcesTest, FolderAndBareNames) {
  const QString folder = QDir(dir_.path()).canonicalPath();
  EXPECT_EQ(platform::ResourcesFolder(), folder);
  EXPECT_EQ(platform::ResourceFile(QStringLiteral("Quotavia Leggimi!.rtf")),
            folder + QStringLiteral("/Quotavia Leggimi!.rtf"));

  platform::SetResourcesFolderForTesting(dir_.path() + QStringLiteral("/absent"));
  EXPECT_EQ(platform::ResourcesFolder(), QString());
  EXPECT_EQ(platform::ResourceFile(QStringLiteral("save.png")), QString());
  EXPECT_TRUE(platform::ResourcePicture(QStringLiteral("save.png")).isNull());
}

TEST_F(ResourcesTest, ShippedPicturesLoadAtTheirSizes) {
  struct Case {
    const char* name;
    QSize size;
  };
  for (const Case& c : {Case{"document_new.png", {32, 32}}, Case{"folder.png", {32, 32}},
                        Case{"save.png", {32, 32}}, Case{"print.png", {32, 32}},
                        Case{"quotavia.jpg", {425, 290}}}) {
    SCOPED_TRACE(c.name);
    Ship(c.name);
    const QPixmap picture = platform::ResourcePicture(QString::fromLatin1(c.name));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), c.size);
  }
}

TEST_F(ResourcesTest, APictureIsReadOnceAndTriedAgainWhileItCannotBeRead) {
  const QString name = QStringLiteral("save.png");
  const int start = platform::PictureReadsForTesting();

  // Missing: null, and every call looks again.
  EXPECT_TRUE(platform::ResourcePicture(name).isNull());
  EXPECT_TRUE(platform::ResourcePicture(name).isNull());
  EXPECT_EQ(platform::PictureReadsForTesting(), start + 2);

  // Not a picture: the same.
  QFile broken(Path(name));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  EXPECT_TRUE(platform::ResourcePicture(name).isNull());
  EXPECT_EQ(platform::PictureReadsForTesting(), start + 3);

  // Once it loads, it is kept: no further reads, even after the file goes.
  ASSERT_TRUE(QFile::remove(Path(name)));
  Ship("save.png");
  const QPixmap first = platform::ResourcePicture(name);
  ASSERT_FALSE(first.isNull());
  ASSERT_TRUE(QFile::remove(Path(name)));
  const QPixmap again = platform::ResourcePicture(name);
  EXPECT_EQ(again.cacheKey(), first.cacheKey());
  EXPECT_EQ(platform::PictureReadsForTesting(), start + 4);
}

TEST_F(ResourcesTest, LaunchOpensExistingFilesOnly) {
  std::vector<QUrl> launched;
  platform::SetLauncherForTesting([&](const QUrl& url) {
    launched.push_back(url);
    return true;
  });
  const QString name = QStringLiteral("Quotavia Leggimi!.rtf");
  EXPECT_FALSE(platform::LaunchFile(name));  // not there yet
  EXPECT_FALSE(platform::LaunchFile(Path(name)));
  EXPECT_TRUE(launched.empty());

  QFile file(Path(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QUrl expected = QUrl::fromLocalFile(QDir(dir_.path()).canonicalPath() + "/" + name);
  EXPECT_TRUE(platform::LaunchFile(name));  // a bare name: the resources folder's file
  EXPECT_TRUE(platform::LaunchFile(Path(name)));
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[0], expected);
  EXPECT_EQ(launched[1].toLocalFile(), Path(name));
}

// Without the test seam a launch runs the desktop's opener with the file's
// path, and an opener that ends with a failure or is killed reports it.
TEST_F(ResourcesTest, LaunchRunsTheDesktopsOpener) {
  QFile file(Path(QStringLiteral("a.rtf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  struct Case {
    const char* name;
    const char* ending;  // how the opener ends
    bool failed;
  };
  const Case cases[] = {
      {"it opens the file", "exit 0", false},
      {"it finds no application", "exit 3", true},
      {"it is killed", "kill -9 $$", true},
  };
  const QString before = platform::SetOpenerForTesting(QString());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString opener = Path(QStringLiteral("opener.sh"));
    const QString given = Path(QStringLiteral("given.txt"));
    QFile::remove(opener);
    QFile::remove(given);
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf %s \"$*\" > '%1'\n%2\n")
                     .arg(given, QString::fromLatin1(c.ending))
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::SetOpenerForTesting(opener);
    bool failed = false;
    EXPECT_TRUE(platform::LaunchFile(QStringLiteral("a.rtf"), [&] { failed = true; }));
    // Until the opener has run (and reported, if it failed), then a moment
    // for a report that should not come.
    QElapsedTimer clock;
    clock.start();
    while ((c.failed ? !failed : !QFile::exists(given)) && clock.elapsed() < 5000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    clock.restart();
    while (clock.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(support::ReadAll(given), QFile::encodeName(Path(QStringLiteral("a.rtf"))));
    EXPECT_EQ(failed, c.failed);
  }
  platform::SetOpenerForTesting(before);
}

}  // namespace
