// Start-up and the application object, driven through the menu
// the way a user would, offscreen.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "AppTestSupport.h"

namespace quotavia::testing {
namespace {

using AppStart = AppFixture;

// Checks the state CreateApp leaves before any Start: the window counter begins at 1, and no
// window is made until Start runs.
TEST_F(AppStart, RegistersTheApplicationObjectWithTheSharedMenuBar) {
  EXPECT_EQ(platform::CurrentApplication(), app_.get());
  EXPECT_EQ(app_->GetMenuBar(), app_->Bar());
  EXPECT_EQ(app_->mWndID, 1);
  EXPECT_FALSE(app_->AnnoError);
  EXPECT_EQ(app_->WindowCount(), 0) << "creating the application opens no window";
}

// The launch window carries the bare title, trailing blank included, and no number. The counter
// still moves from 1 to 2, so the next "Nuovo" window gets 2.
TEST_F(AppStart, LaunchOpensOneUnnumberedWindowListedInFinestra) {
  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(app_->WindowCount(), 1);
  EXPECT_EQ(w->Title(), kTitle);
  EXPECT_TRUE(w->Title().endsWith(QLatin1Char(' '))) << "the trailing blank";
  EXPECT_EQ(EntryTexts(), QStringList{kTitle});
  ASSERT_NE(Entry(0), nullptr);
  EXPECT_TRUE(EntryIs(0, w));
  EXPECT_EQ(app_->mWndID, 2);
  EXPECT_TRUE(w->isVisible());
}

// The table stays unbuilt until Launch, and Launch builds it before making the window. The popup's
// 11 entries match subscripts 0 to UBound.
TEST_F(AppStart, OpenEventBuildsTheTableBeforeTheFirstWindow) {
  EXPECT_FALSE(app_->TabArt.IsBuilt());
  Window1* w = Launch();
  EXPECT_TRUE(app_->TabArt.IsBuilt());
  ASSERT_NE(w, nullptr);
  // The window's year popup was filled from the built table: 2003 to 2013.
  EXPECT_EQ(w->pmAnno()->ListCount(), 11);
}

// Each "Nuovo" titles its window with the counter and then raises it: counter 2 gives the suffix
// "2" and leaves 3. Finestra lists the entries in creation order, and each entry stands for its
// own window.
TEST_F(AppStart, NuovoNumbersTheWindowsTwoThenThree) {
  Window1* first = Launch();
  Window1* second = ChooseNuovo();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Title(), kTitle + "2");
  EXPECT_EQ(app_->mWndID, 3);
  Window1* third = ChooseNuovo();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Title(), kTitle + "3");
  EXPECT_EQ(app_->mWndID, 4);
  EXPECT_EQ(app_->WindowCount(), 3);
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle, kTitle + "2", kTitle + "3"}));
  EXPECT_EQ(EntryWindows({first, second, third}),
            (std::vector<platform::Window*>{first, second, third}));
}

// Closing all three windows empties Finestra but leaves the counter at 4, so the next window is
// titled 4 rather than reusing a lower number.
TEST_F(AppStart, NuovoGoesOnNumberingAfterEveryWindowClosed) {
  Launch();
  ChooseNuovo();
  ChooseNuovo();
  CloseAllWindows(*app_);
  ASSERT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(WindowMenu()->Count(), 0);
  EXPECT_EQ(app_->mWndID, 4) << "closing never lowers the counter";

  // With no window, the command reaches the application's handler directly.
  Window1* w = ChooseNuovo();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title(), kTitle + "4");
  EXPECT_EQ(EntryTexts(), QStringList{kTitle + "4"});
  EXPECT_EQ(app_->mWndID, 5);
}

// Without a launch, no bare-titled window exists, so the first "Nuovo" takes the counter's 1 as
// its suffix and moves the counter to 2.
TEST_F(AppStart, NuovoWithNoWindowOpenIsNumberedFromTheCounter) {
  // No NewDocument: the first "Nuovo" shows the counter's 1.
  Choose("FileNuovo");
  Flush();
  ASSERT_EQ(app_->WindowCount(), 1);
  EXPECT_EQ(platform::FrontWindow()->Title(), kTitle + "1");
  EXPECT_EQ(app_->mWndID, 2);
}

// A second Start while a window is open makes nothing: the window count, the front window, the
// counter and Finestra all stay as the launch left them.
TEST_F(AppStart, NewDocumentDoesNothingWhileAWindowIsOpen) {
  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  app_->Start({});  // Open again, then NewDocument with a window open
  Flush();
  EXPECT_EQ(app_->WindowCount(), 1);
  EXPECT_EQ(platform::FrontWindow(), w);
  EXPECT_EQ(app_->mWndID, 2);
  EXPECT_EQ(EntryTexts(), QStringList{kTitle});
}

// A window of another class (the about box later) also counts.
class PlainWindow : public platform::Window {
 public:
  // The test below expects WindowCount to be 1 right after construction, so this window counts
  // among the application's windows once it is constructed.
  PlainWindow() {
    SetTitle(QStringLiteral("Altra"));
    FinishConstruction();
  }
};

// Any open window, not only a calculation window, stops Start from making one. The counter stays
// at 1, and this plain window adds no Finestra entry.
TEST_F(AppStart, NewDocumentDoesNothingWhileAWindowOfAnotherClassIsOpen) {
  auto* other = new PlainWindow;
  ASSERT_EQ(app_->WindowCount(), 1);
  app_->Start({});
  Flush();
  EXPECT_EQ(app_->WindowCount(), 1);
  EXPECT_EQ(platform::FrontWindow(), other);
  EXPECT_EQ(app_->mWndID, 1);
  EXPECT_EQ(WindowMenu()->Count(), 0);
}

// The handler opens a window yet returns false. Calling it directly and then through HandleMenu
// adds two windows to the launched one, which gives 3 windows and the counter at 4.
TEST_F(AppStart, NuovoHandlerReturnsFalse) {
  Launch();
  EXPECT_FALSE(app_->_FileNuovo_Action());
  bool bound = false;
  EXPECT_FALSE(app_->HandleMenu(QStringLiteral("FileNuovo"), &bound));
  EXPECT_TRUE(bound) << "FileNuovo is bound at start-up";
  EXPECT_EQ(app_->WindowCount(), 3);
  EXPECT_EQ(app_->mWndID, 4);
}

// The window's own HandleMenu opens nothing, because the next "Nuovo" still gets suffix 2. The
// command falls through to the application's handler.
TEST_F(AppStart, NuovoChosenInAWindowReachesTheApplication) {
  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  bool windowBound = true;
  w->HandleMenu(QStringLiteral("FileNuovo"), &windowBound);
  EXPECT_FALSE(windowBound) << "the window binds no FileNuovo";
  ASSERT_EQ(platform::FrontWindow(), w);
  Window1* second = ChooseNuovo();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Title(), kTitle + "2");
}

// Key clicks reach only an active window, so the test skips where the platform never activates
// one. Ctrl+N ends in the same handler as "Nuovo", and closing with Ctrl+W also removes the
// window's Finestra entry.
TEST_F(AppStart, KeyboardShortcutTakesTheMenuRoad) {
  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w, 2000)) GTEST_SKIP() << "no window activation here";
  QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
  Flush();
  ASSERT_EQ(app_->WindowCount(), 2) << "Ctrl+N opened no window";
  EXPECT_EQ(platform::FrontWindow()->Title(), kTitle + "2");
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle, kTitle + "2"}));

  // Ctrl+W closes the front window through its own "Chiudi" handler.
  platform::Window* front = platform::FrontWindow();
  front->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(front, 2000));
  QTest::keyClick(front, Qt::Key_W, Qt::ControlModifier);
  Flush();
  EXPECT_EQ(app_->WindowCount(), 1);
  EXPECT_EQ(EntryTexts(), QStringList{kTitle});
}

// What the windows reach through the shell: the "Nuovo" road and the flag
// of a document refused for its year.
TEST_F(AppStart, TheShellMakesNumberedWindowsAndKeepsTheYearFlag) {
  // NewNumberedWindow shares the counter with "Nuovo": after the launch moves it from 1 to 2, it
  // yields suffix 2 and leaves 3. SetAnnoError writes the application's AnnoError field both ways.
  Window1* first = Launch();
  AppShell& shell = *app_;
  EXPECT_EQ(&shell, static_cast<AppShell*>(app_.get()));
  Window1* w = shell.NewNumberedWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title(), kTitle + "2");
  EXPECT_EQ(app_->mWndID, 3);
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle, kTitle + "2"}));
  EXPECT_EQ(EntryWindows({first, w}), (std::vector<platform::Window*>{first, w}));

  EXPECT_FALSE(shell.IsAnnoError());
  shell.SetAnnoError(true);
  EXPECT_TRUE(app_->AnnoError);
  EXPECT_TRUE(shell.IsAnnoError());
  shell.SetAnnoError(false);
  EXPECT_FALSE(app_->AnnoError);
}

// --- The File menu's title by the system version -------------------------

struct VersionCase {
  // A nullopt makes the stubbed query report failure, as the stub in the test below shows.
  std::optional<std::int32_t> sys1, sys2, sys3;  // nullopt: not answered
  const char* title;
  QStringList asked;
};

// Lets gtest show a case as "10/7/5 -> Archivio" in failure messages instead of raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) {
  auto part = [](const std::optional<std::int32_t>& v) {
    return v ? std::to_string(*v) : std::string("unanswered");
  };
  *os << part(c.sys1) << "/" << part(c.sys2) << "/" << part(c.sys3) << " -> " << c.title;
}

// Test names may hold only letters, digits and underscores, so an unanswered part is spelled
// "none". Every case below yields a distinct name, for example sys_10_none_5_File.
std::string CaseName(const ::testing::TestParamInfo<VersionCase>& info) {
  auto part = [](const std::optional<std::int32_t>& v) {
    return v ? std::to_string(*v) : std::string("none");
  };
  const VersionCase& c = info.param;
  return "sys_" + part(c.sys1) + "_" + part(c.sys2) + "_" + part(c.sys3) + "_" + c.title;
}

class FileMenuTitle : public AppFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(FileMenuTitle, FollowsTheSystemVersion) {
  const VersionCase& c = GetParam();
  QStringList asked;
  const std::map<QString, std::optional<std::int32_t>> answers = {
      {"sys1", c.sys1}, {"sys2", c.sys2}, {"sys3", c.sys3}};
  // Records every selector asked and answers only those with a value; an unknown selector or a
  // nullopt returns false and leaves *result untouched.
  platform::SetGestaltForTesting([&](const QString& selector, std::int32_t* result) {
    asked << selector;
    auto it = answers.find(selector);
    if (it == answers.end() || !it->second) return false;
    *result = *it->second;
    return true;
  });
  Launch();
  EXPECT_EQ(Item("FileMenu")->Text(), QString::fromLatin1(c.title));
  // The recorded order shows that an unanswered query ends the chain: a nullopt for sys2 leaves
  // sys3 unasked.
  EXPECT_EQ(asked, c.asked) << "each query only when the one before answered";
  // The Qt menu shows the same title.
  EXPECT_EQ(Item("FileMenu")->menu()->title(), QString::fromLatin1(c.title));
}

// The queries expected whenever the first two are answered, in the order they are asked.
const QStringList kAll = {"sys1", "sys2", "sys3"};

// In these cases "Archivio" appears only when all three queries answer, the first with 10 and the
// second with 0 or 7. Versions 10.8, 11 and 9.7 get "File", and so does any case with an
// unanswered query.
INSTANTIATE_TEST_SUITE_P(
    Gestalt, FileMenuTitle,
    ::testing::Values(VersionCase{10, 7, 5, "Archivio", kAll},
                      VersionCase{10, 0, 0, "Archivio", kAll},
                      VersionCase{10, 7, 99, "Archivio", kAll},  // the third is not compared
                      VersionCase{10, 8, 0, "File", kAll}, VersionCase{11, 0, 0, "File", kAll},
                      VersionCase{9, 7, 0, "File", kAll},
                      VersionCase{10, 7, std::nullopt, "File", kAll},
                      VersionCase{10, std::nullopt, 5, "File", {"sys1", "sys2"}},
                      VersionCase{std::nullopt, 7, 5, "File", {"sys1"}}),
    CaseName);

// With the query back to the system's, no answer comes on Linux, so the title stays "File".
TEST_F(AppStart, LinuxKeepsFileWithNoVersionQuery) {
  Launch();
  EXPECT_EQ(Item("FileMenu")->Text(), QStringLiteral("File"));
}

// Before launch the Help menu holds three items, with the separator second. Start removes the
// separator, leaving the read-me and the about item, and the Qt menu shows no separator action
// either. The QPointer goes null only after Flush, so the separator's destruction waits for the
// event loop.
TEST_F(AppStart, OpenEventRemovesTheSeparatorAfterTheReadMe) {
  platform::MenuItem* help = app_->Bar()->Child(QStringLiteral("HelpMenu"));
  ASSERT_NE(help, nullptr);
  QPointer<platform::MenuItem> separator = Item("UntitledSeparator2");
  ASSERT_FALSE(separator.isNull());
  EXPECT_EQ(help->Count(), 3);
  EXPECT_EQ(help->Item(1), separator.data());
  Launch();
  EXPECT_EQ(Item("UntitledSeparator2"), nullptr);
  ASSERT_EQ(help->Count(), 2);
  EXPECT_EQ(help->Item(0)->Name(), QStringLiteral("HelpQuotaviaLeggimi"));
  EXPECT_EQ(help->Item(1)->Name(), QStringLiteral("ArchivioInfosuQuotavia"));
  const QList<QAction*> shown = help->menu()->actions();
  ASSERT_EQ(shown.size(), 2);
  for (QAction* a : shown) EXPECT_FALSE(a->isSeparator());
  Flush();
  EXPECT_TRUE(separator.isNull()) << "the closed separator is destroyed";
}

// Each application object builds its own menu bar and ends with it; the
// next one starts from the menu bar as built.
TEST_F(AppStart, ASecondApplicationStartsAfresh) {
  // Resetting app_ destroys its menu bar and windows and clears the current application and the
  // front window. A second CreateApp has the separator back and the counter at 1, so its launch
  // window is again unnumbered and its next one is 2.
  Launch();
  ChooseNuovo();
  QPointer<MenuBar1> firstBar = app_->Bar();
  QPointer<Window1> firstWindow = dynamic_cast<Window1*>(platform::FrontWindow());
  ASSERT_EQ(Item("UntitledSeparator2"), nullptr);
  app_.reset();
  Flush();
  EXPECT_TRUE(firstBar.isNull());
  EXPECT_TRUE(firstWindow.isNull());
  EXPECT_EQ(platform::CurrentApplication(), nullptr);
  EXPECT_EQ(platform::FrontWindow(), nullptr);

  app_ = CreateApp();
  EXPECT_EQ(platform::CurrentApplication(), app_.get());
  EXPECT_EQ(app_->mWndID, 1);
  ASSERT_NE(Item("UntitledSeparator2"), nullptr);
  EXPECT_EQ(WindowMenu()->Count(), 0);
  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title(), kTitle);
  EXPECT_EQ(EntryTexts(), QStringList{kTitle});
  Window1* second = ChooseNuovo();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Title(), kTitle + "2");
  EXPECT_EQ(EntryWindows({w, second}), (std::vector<platform::Window*>{w, second}));
}

// The real program ignores SIGXFSZ from its start: a file-size limit makes a
// save fail with an error that the save reports, instead of ending the program
// with every window's work.
TEST(Program, IgnoresTheFileSizeSignal) {
  // The program gets its own home and runtime directory, as the test runner does, so its start-up
  // reads and writes under the temporary directory.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkdir(QStringLiteral("run"));
  QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dir.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(QUOTAVIA_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted(5000));
  // SigIgn in /proc: a hexadecimal mask, bit n-1 for signal n.
  auto ignored = [&] {
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("SigIgn:"))
        return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGXFSZ - 1)) & 1) != 0;
    return false;
  };
  QElapsedTimer clock;
  clock.start();
  // The program may set the disposition some time after it starts, so the mask is polled every 20
  // ms for up to 10 s. A program that exits early ends the wait.
  while (!ignored() && program.state() == QProcess::Running && clock.elapsed() < 10000)
    QThread::msleep(20);
  EXPECT_TRUE(ignored());
  // The program keeps running with its window, so it has to be ended here.
  program.kill();
  program.waitForFinished(5000);
}

}  // namespace
}  // namespace quotavia::testing
