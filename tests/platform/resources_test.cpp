// The resources folder, pictures read once and tried again while missing,
// and launching a file with the desktop's default application.
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

#include "platform/Application.h"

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

// Without the test seam a launch goes to the desktop's URL handling.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> urls;
  Q_INVOKABLE void open(const QUrl& url) { urls.push_back(url); }
};

TEST_F(ResourcesTest, LaunchGoesThroughTheDesktopServices) {
  auto* recorder = new UrlRecorder;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), recorder, "open");
  QFile file(Path(QStringLiteral("a.rtf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(platform::LaunchFile(Path(QStringLiteral("a.rtf"))));
  ASSERT_EQ(recorder->urls.size(), 1u);
  EXPECT_EQ(recorder->urls[0].toLocalFile(), Path(QStringLiteral("a.rtf")));
  // Back to the test runner's sink, which keeps desktop applications closed.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  if (auto* sink = qApp->findChild<QObject*>(QStringLiteral("qv_url_sink"))) {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), sink, "open");
  }
  delete recorder;
}

}  // namespace

#include "resources_test.moc"
