// The about box "Info su Quotavia" and the read-me command.
#include "app/Info.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <utility>
#include <vector>

#include "app/App.h"
#include "platform/Application.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "tests/support/Helpers.h"
#include "tests/support/TestDialogs.h"
#include "window/MenuBar1.h"

namespace quotavia {
namespace {

using support::ChooseAndFlush;
using support::Flush;

// Counts the current application's windows that are Info boxes, checking each index with
// dynamic_cast; the tests use it to show that at most one box exists at a time.
int InfoCount() {
  int n = 0;
  for (int i = 0; i < platform::CurrentApplication()->WindowCount(); ++i) {
    if (dynamic_cast<Info*>(platform::CurrentApplication()->WindowAt(i))) ++n;
  }
  return n;
}

// The path of a resource in the source tree, built from the QUOTAVIA_SOURCE_RESOURCES macro; Ship
// copies files from there into the test's resources folder.
QString Shipped(const QString& name) {
  return QStringLiteral(QUOTAVIA_SOURCE_RESOURCES "/") + name;
}

// Each test starts with an empty temporary folder as the resources folder, version "1.0", no
// cached pictures, and a launcher that records each URL and reports success instead of opening
// anything.
class InfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = CreateApp();  // the windows are the application's
    ASSERT_TRUE(dir_.isValid());
    // The version is process-wide, so it is saved here and restored in TearDown; otherwise "1.0"
    // would leak into later tests.
    version_ = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Cleared so that a picture loaded by an earlier test cannot show up here;
    // PictureMissingThenRestored shows that a picture, once loaded, is kept for the run.
    platform::ClearPicturesForTesting();
    platform::SetResourcesFolderForTesting(dir_.path());
    platform::SetLauncherForTesting([this](const QUrl& url) {
      launched_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // Closes every box left open, flushing after each close so the window leaves the application's
    // list before First looks again.
    while (Info* info = First()) {
      info->close();
      Flush();
    }
    QCoreApplication::setApplicationVersion(version_);
    platform::SetResourcesFolderForTesting(QString());
    platform::SetLauncherForTesting(nullptr);
    platform::ClearPicturesForTesting();
    // The application goes last, after its boxes are closed and the test overrides are undone.
    app_.reset();
  }
  // The first Info box in the application's window order, or nullptr when none is open.
  static Info* First() {
    for (int i = 0; i < platform::CurrentApplication()->WindowCount(); ++i) {
      if (auto* info = dynamic_cast<Info*>(platform::CurrentApplication()->WindowAt(i)))
        return info;
    }
    return nullptr;
  }
  // Copies a shipped resource into the temporary resources folder. An ASSERT in a void helper ends
  // only the helper, so the calling test goes on after a failed copy.
  void Ship(const QString& name) {
    ASSERT_TRUE(QFile::copy(Shipped(name), QDir(dir_.path()).filePath(name)));
  }

  std::unique_ptr<App> app_;
  QTemporaryDir dir_;
  QString version_;
  std::vector<QUrl> launched_;
};

TEST_F(InfoTest, WindowAsDesigned) {
  ASSERT_TRUE(ShowInfo(*app_));
  Info* info = First();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->Title(), QStringLiteral("Info su Quotavia"));
  // Fixed at 425 by 442: the box has no menu bar or toolbar to add height, and equal minimum and
  // maximum sizes leave nothing to resize.
  EXPECT_EQ(info->size(), QSize(425, 442));  // no menu bar, no toolbar
  EXPECT_EQ(info->minimumSize(), info->maximumSize());
  EXPECT_EQ(info->windowModality(), Qt::ApplicationModal);
  const Qt::WindowFlags flags = info->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(info->menuWidget(), nullptr);  // no menu bar of its own

  struct Row {
    QWidget* control;
    const char* name;
    QRect geometry;
  };
  // Geometries are relative to the content widget. The image well fills the top 425 by 290, the
  // same size the shipped picture is checked for in PictureMissingThenRestored.
  for (const Row& r : {Row{info->StaticText1(), "StaticText1", {20, 302, 385, 20}},
                       Row{info->StaticText2(), "StaticText2", {20, 326, 385, 20}},
                       Row{info->PushButton1(), "PushButton1", {172, 400, 80, 22}},
                       Row{info->ImageWell1(), "ImageWell1", {0, 0, 425, 290}}}) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.control, nullptr);
    EXPECT_EQ(r.control->parentWidget(), info->Content());
    EXPECT_EQ(r.control->geometry(), r.geometry);
  }
  EXPECT_EQ(info->StaticText1()->text(), QStringLiteral("Versione 1.0"));
  EXPECT_TRUE(info->StaticText1()->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(info->StaticText2()->text().contains(QStringLiteral("Quotavia")));
  EXPECT_TRUE(info->StaticText2()->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(info->PushButton1()->text(), QStringLiteral("OK"));
  EXPECT_TRUE(info->PushButton1()->isDefault());
}

TEST_F(InfoTest, VersionLine) {
  struct Case {
    const char* version;
    const char* line;
  };
  // The empty version gives "Versione " with its trailing space: the line is the prefix followed
  // by whatever the version is, with nothing trimmed.
  for (const Case& c :
       {Case{"1.0", "Versione 1.0"}, Case{"2.3.1", "Versione 2.3.1"}, Case{"", "Versione "}}) {
    SCOPED_TRACE(c.version);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(c.version));
    ShowInfo(*app_);
    ASSERT_NE(First(), nullptr);
    EXPECT_EQ(First()->StaticText1()->Caption(), QString::fromLatin1(c.line));
    // Closed between cases, so each ShowInfo builds a new box that reads the version just set.
    First()->close();
    Flush();
  }
}

// A second ShowInfo while a box is open reuses that box: the window count is unchanged, the box
// comes to the front, and its line still reads "Versione 1.0", not the version added twice.
TEST_F(InfoTest, OneAtATimeWithOneVersionSuffix) {
  ShowInfo(*app_);
  QPointer<Info> first = First();
  const int windows = app_->WindowCount();
  ShowInfo(*app_);
  EXPECT_EQ(InfoCount(), 1);
  EXPECT_EQ(First(), first.data());
  EXPECT_EQ(app_->WindowCount(), windows);
  EXPECT_EQ(first->StaticText1()->Caption(), QStringLiteral("Versione 1.0"));
  EXPECT_EQ(platform::FrontWindow(), first.data());

  // Closed, it is gone; the next one builds its line afresh.
  first->PushButton1()->click();
  Flush();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(InfoCount(), 0);
  ShowInfo(*app_);
  ASSERT_EQ(InfoCount(), 1);
  EXPECT_EQ(First()->StaticText1()->Caption(), QStringLiteral("Versione 1.0"));
}

// Return presses "OK"; Escape closes the box as it closes any modal dialog.
TEST_F(InfoTest, ReturnAndEscapeClose) {
  // Three keys times two targets gives six cases; each shows a new box and expects it gone after
  // one key click.
  const std::pair<Qt::Key, const char*> keys[] = {
      {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Escape, "Escape"}};
  for (const auto& [key, name] : keys) {
    for (bool onButton : {false, true}) {
      SCOPED_TRACE(name);
      SCOPED_TRACE(onButton ? "focus on OK" : "key to the window");
      ShowInfo(*app_);
      QPointer<Info> info = First();
      ASSERT_FALSE(info.isNull());
      // The static_cast gives both branches of the conditional the same type, QWidget*.
      QWidget* target = onButton ? static_cast<QWidget*>(info->PushButton1()) : info.data();
      QTest::keyClick(target, key);
      Flush();
      EXPECT_TRUE(info.isNull());
      EXPECT_EQ(InfoCount(), 0);
    }
  }
}

TEST_F(InfoTest, PictureMissingThenRestored) {
  ShowInfo(*app_);
  ASSERT_NE(First(), nullptr);
  // With no quotavia.jpg in the resources folder, the image is null but the box still opens with
  // its text.
  EXPECT_TRUE(First()->ImageWell1()->Image().isNull());
  EXPECT_TRUE(First()->StaticText1()->isVisible());  // the rest is shown
  First()->close();
  Flush();

  Ship(QStringLiteral("quotavia.jpg"));
  ShowInfo(*app_);
  ASSERT_NE(First(), nullptr);
  const QPixmap picture = First()->ImageWell1()->Image();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(425, 290));
  First()->close();
  Flush();

  // Kept for the run: a later box shows it without the file.
  ASSERT_TRUE(QFile::remove(QDir(dir_.path()).filePath(QStringLiteral("quotavia.jpg"))));
  ShowInfo(*app_);
  EXPECT_EQ(First()->ImageWell1()->Image().cacheKey(), picture.cacheKey());
}

TEST_F(InfoTest, PictureWithoutResourcesFolder) {
  // The resources folder now names a subfolder that does not exist; the box opens without a
  // picture rather than failing.
  platform::SetResourcesFolderForTesting(dir_.path() + QStringLiteral("/absent"));
  ShowInfo(*app_);
  ASSERT_NE(First(), nullptr);
  EXPECT_TRUE(First()->ImageWell1()->Image().isNull());
}

TEST_F(InfoTest, ReadMeOpensTheResourcesFolderCopy) {
  const QString name = QString::fromLatin1(kReadMeName);
  // OpenReadMe returns false in every case here, whether or not it launched the file, as the
  // following steps and the Help menu test show.
  EXPECT_FALSE(OpenReadMe());  // missing: nothing happens
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(app_->WindowCount(), 0);

  Ship(name);
  EXPECT_FALSE(OpenReadMe());
  ASSERT_EQ(launched_.size(), 1u);
  // The expected URL is built from the canonical path of the temporary folder, the form the
  // launched URL is compared in.
  EXPECT_EQ(launched_[0],
            QUrl::fromLocalFile(QDir(QDir(dir_.path()).canonicalPath()).filePath(name)));

  // Once the folder is gone, nothing more is launched and the count stays at 1.
  platform::SetResourcesFolderForTesting(dir_.path() + QStringLiteral("/absent"));
  EXPECT_FALSE(OpenReadMe());
  EXPECT_EQ(launched_.size(), 1u);
}

// A read-me that the desktop cannot open (no opener, or one that fails):
// a message says so and names the file, for the user to open it by hand. An
// opener that succeeds says nothing.
TEST_F(InfoTest, ReadMeThatCannotBeOpenedIsNamedInAMessage) {
  Ship(QString::fromLatin1(kReadMeName));
  const QString path =
      QDir(QDir(dir_.path()).canonicalPath()).filePath(QString::fromLatin1(kReadMeName));
  // With the launcher hook cleared, OpenReadMe runs the opener program set for each case with
  // SetOpenerForTesting.
  platform::SetLauncherForTesting(nullptr);  // the opener runs for real
  struct Case {
    const char* name;
    QString opener;
    bool message;
  };
  // "no opener" names an xdg-open in the temporary folder that does not exist; "false" and "true"
  // are the standard utilities that exit with 1 and 0.
  const Case cases[] = {
      {"no opener", dir_.filePath(QStringLiteral("xdg-open")), true},
      {"the opener fails", QStringLiteral("false"), true},
      {"the opener opens it", QStringLiteral("true"), false},
  };
  // SetOpenerForTesting returns the opener it replaces; that value is kept and restored once the
  // loop ends.
  const QString before = platform::SetOpenerForTesting(QString());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDialogs().Clear();
    platform::SetOpenerForTesting(c.opener);
    EXPECT_FALSE(OpenReadMe());
    QElapsedTimer clock;
    clock.start();
    // The message arrives later, from the event loop, so events are pumped until one appears: up
    // to 5 seconds when a message is expected, and 0.5 seconds to make sure none comes when it is
    // not.
    while (TestDialogs().Messages().isEmpty() && clock.elapsed() < (c.message ? 5000 : 500)) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (!c.message) {
      EXPECT_EQ(TestDialogs().Messages(), QStringList());
      continue;
    }
    ASSERT_EQ(TestDialogs().Messages().size(), 1);
    const QString message = TestDialogs().Messages()[0];
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Quotavia Leggimi!"))) << message.toStdString();
  }
  platform::SetOpenerForTesting(before);
}

// The Help menu's two items, chosen as a user does: the item's QAction is
// triggered and the command goes its way to the application's handler.
class HelpMenuTest : public InfoTest {
 protected:
  // What the application's handler of the item answers.
  bool Handled(const char* name) {
    // HandleMenu sets bound when the application has a handler for the item, and returns whether
    // the command ends there.
    bool bound = false;
    const bool ended = app_->HandleMenu(QString::fromLatin1(name), &bound);
    EXPECT_TRUE(bound) << name;
    return ended;
  }
};

TEST_F(HelpMenuTest, AboutItemShowsOneBoxInFront) {
  // Starting with no documents opens one empty calculation window.
  app_->Start({});  // a calculation window first
  Flush();
  platform::Window* calc = platform::FrontWindow();
  ASSERT_NE(calc, nullptr);

  ChooseAndFlush("ArchivioInfosuQuotavia");
  ASSERT_EQ(InfoCount(), 1);
  QPointer<Info> info = First();
  EXPECT_EQ(platform::FrontWindow(), info.data());
  EXPECT_TRUE(info->isVisible());

  // Chosen again while open: the same box, one version suffix, still in front.
  ChooseAndFlush("ArchivioInfosuQuotavia");
  EXPECT_EQ(InfoCount(), 1);
  EXPECT_EQ(First(), info.data());
  EXPECT_EQ(info->StaticText1()->Caption(), QStringLiteral("Versione 1.0"));
  // Two windows: the calculation window and the one box.
  EXPECT_EQ(app_->WindowCount(), 2);
  // Calling the handler directly acts like choosing the item again and still leaves a single box.
  EXPECT_TRUE(Handled("ArchivioInfosuQuotavia"));  // the command ends there
  EXPECT_EQ(InfoCount(), 1);

  // "OK" closes it; the calculation window is in front again.
  info->PushButton1()->click();
  Flush();
  EXPECT_TRUE(info.isNull());
  // Once the box is closed, the calculation window is in front again.
  EXPECT_EQ(platform::FrontWindow(), calc);
  EXPECT_TRUE(launched_.empty());
}

TEST_F(HelpMenuTest, AboutItemWithNoWindowOpen) {
  ASSERT_EQ(app_->WindowCount(), 0);
  ChooseAndFlush("ArchivioInfosuQuotavia");
  EXPECT_EQ(InfoCount(), 1);
  EXPECT_EQ(app_->WindowCount(), 1);
}

TEST_F(HelpMenuTest, ReadMeItemLaunchesTheShippedDocument) {
  const QString name = QString::fromLatin1(kReadMeName);
  // Two passes, first with no window open and then with a calculation window; each pass starts
  // with the read-me missing and ends by removing it.
  for (bool window : {false, true}) {
    SCOPED_TRACE(window ? "a calculation window open" : "no window open");
    launched_.clear();
    if (window) {
      app_->Start({});
      Flush();
    }
    const int windows = app_->WindowCount();
    platform::Window* front = platform::FrontWindow();

    // Missing: nothing happens, no message, no window.
    ChooseAndFlush("HelpQuotaviaLeggimi");
    EXPECT_TRUE(launched_.empty());
    EXPECT_EQ(app_->WindowCount(), windows);
    EXPECT_EQ(platform::FrontWindow(), front);
    // The handler returns false when the read-me is missing.
    EXPECT_FALSE(Handled("HelpQuotaviaLeggimi"));

    // Shipped: launched once with the desktop's application; no window of ours.
    Ship(name);
    ChooseAndFlush("HelpQuotaviaLeggimi");
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0],
              QUrl::fromLocalFile(QDir(QDir(dir_.path()).canonicalPath()).filePath(name)));
    EXPECT_EQ(app_->WindowCount(), windows);
    EXPECT_EQ(platform::FrontWindow(), front);
    // This direct call launches the read-me a second time, so the launch count goes from 1 to 2.
    EXPECT_FALSE(Handled("HelpQuotaviaLeggimi"));  // false even when it acted
    EXPECT_EQ(launched_.size(), 2u);
    // Removed so the next pass starts with the read-me missing again.
    ASSERT_TRUE(QFile::remove(QDir(dir_.path()).filePath(name)));
  }
}

// The read-me is a real RTF document that tells a new user what they need.
TEST(ReadMeDocument, ReadsAsItalianText) {
  // An RTF group from the first byte to the last, braces balanced, 7-bit.
  QFile file(Shipped(QString::fromLatin1(kReadMeName)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Trimmed so that the closing brace, not a trailing newline, is the last byte the scan reaches.
  const QByteArray rtf = file.readAll().trimmed();
  ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
  int depth = 0;
  // Each byte must be at least 0x09 and below 0x80. A backslash skips the next byte, so an escaped
  // brace or backslash does not change the depth; for "{\rtf1 {\b x}}" the depth goes 1, 2, 1 and
  // reaches 0 only at the last byte.
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    ASSERT_GE(static_cast<unsigned char>(c), 0x09u);
    ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << "byte " << i;
    if (c == '\\') {
      ++i;  // an escaped character
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      --depth;
      // A depth of 0 before the last byte would mean the outer group closes early and text follows
      // it.
      ASSERT_TRUE(depth > 0 || i == rtf.size() - 1) << "the document closes at byte " << i;
    }
  }
  ASSERT_EQ(depth, 0);

  // unrtf must be installed on the machine; the wait of up to 20 seconds fails with a note naming
  // the package.
  QProcess unrtf;
  unrtf.start(QStringLiteral("unrtf"),
              {QStringLiteral("--text"), Shipped(QString::fromLatin1(kReadMeName))});
  ASSERT_TRUE(unrtf.waitForFinished(20000)) << "unrtf (Debian package unrtf) is needed";
  ASSERT_EQ(unrtf.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().toStdString();
  const QByteArray raw = unrtf.readAllStandardOutput();
  // unrtf writes the document's own code page (Windows-1252, Latin-1 here).
  QString text = QString::fromUtf8(raw);
  if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(raw);
  // Newlines become spaces so a phrase that wraps across lines still matches.
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));

  for (const char* phrase : {"Quotavia Leggimi!",
                             "Artigiano",
                             "Commerciante",
                             "Dati Anagrafici",
                             "Categoria",
                             "Anno di competenza del contributo",
                             "anzianità contributiva antecedente gen 1996",
                             "Mesi da titolare",
                             "di cui pens. ultra 65enne",
                             "Collaboratore di età inferiore a 21 anni",
                             "Reddito",
                             "Calcola",
                             "Minimale",
                             "Contributi sul minimale",
                             "Maternità",
                             "Prima fascia",
                             "Seconda fascia",
                             "Aliquota Media",
                             "Totali",
                             "Importo di ogni singolo Acconto",
                             "Conguaglio: su Minimale",
                             "su Eccedenza",
                             "Salva con nome...",
                             "Salva (Ctrl+S)",
                             "Apri...",
                             ".qvarc",
                             "Stampa...",
                             "PDF",
                             "barra degli strumenti",
                             "Nuovo",
                             "Vista"}) {
    // Each phrase names a field, menu item or topic a new user meets; the test reports every
    // missing phrase, not just the first.
    EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << "missing: " << phrase;
  }
  // What an income field takes: a decimal comma, the amount rounded to the euro.
  EXPECT_TRUE(text.contains(QStringLiteral("con la virgola"))) << "the decimal comma";
  EXPECT_TRUE(text.contains(QString::fromUtf8("arrotondato all'euro")));
  EXPECT_FALSE(text.contains(QStringLiteral("senza decimali")));
  // Nothing of the markup shows through.
  const qsizetype body = text.indexOf(QStringLiteral("-----------------"));
  ASSERT_GE(body, 0);
  const QString shown = text.mid(body);
  // No backslash, brace or escaped character may remain in the converted text.
  for (const char* markup : {"\\", "{", "}", "\\'"}) {
    EXPECT_FALSE(shown.contains(QLatin1String(markup))) << "markup in the text: " << markup;
  }
}

}  // namespace
}  // namespace quotavia
