// The View menu's command that shows or hides the front window's toolbar,
// driven through the menu item the way a user would, offscreen.

#include <QKeySequence>
#include <QTest>
#include <QToolBar>

#include "AppTestSupport.h"
#include "app/Info.h"
#include "platform/LinuxStandIns.h"
#include "platform/MenuEnabling.h"

namespace quotavia::testing {
namespace {

const QString kBuilt = QStringLiteral("Barra strumenti");
const QString kHide = QStringLiteral("Nascondi la barra strumenti");
const QString kShow = QStringLiteral("Mostra la barra strumenti");

class ToolbarCommand : public AppFixture {
 protected:
  void TearDown() override {
    platform::SetMissingFunctionsForTesting({});
    AppFixture::TearDown();
  }
  static ShowToolbarMenuItem* ItemNow() { return ViewShowToolbar(); }
  static void Update() { platform::UpdateMenus(); }
  // Whether w's toolbar is shown, as the system reports it.
  static bool Shown(platform::Window* w) { return platform::IsWindowToolbarVisible(w); }
  // Waits for a show or hide under way to end; gives whether the bar is drawn.
  static bool Settled(Window1* w) {
    EXPECT_TRUE(
        QTest::qWaitFor([w] { return w->Toolbar11()->maximumHeight() == QWIDGETSIZE_MAX; }, 3000))
        << "the toolbar's animation did not end";
    return !w->Toolbar11()->isHidden();
  }
};

TEST_F(ToolbarCommand, TextsEnablingAndShortcutAtEachUpdate) {
  ShowToolbarMenuItem* item = ItemNow();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item, Item("ViewShowToolbar"));
  EXPECT_EQ(item->Text(), kBuilt);
  EXPECT_TRUE(item->shortcut().isEmpty()) << "no shortcut before the first update";

  Update();  // no window open
  EXPECT_EQ(item->KeyboardShortcut(), QStringLiteral("option-Cmd-T"));
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
  EXPECT_FALSE(item->isEnabled());
  EXPECT_EQ(item->Text(), kBuilt);
  EXPECT_FALSE(item->Event_Action()) << "no window: nothing to do";

  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(item->Text(), kHide);
  ASSERT_TRUE(Shown(w));

  // Chosen: the toolbar hides, animated; the item says so at the update after
  // the command.
  Choose("ViewShowToolbar");
  EXPECT_FALSE(Shown(w));
  EXPECT_EQ(item->Text(), kShow);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(Settled(w));
  Update();
  EXPECT_EQ(item->Text(), kShow);

  Choose("ViewShowToolbar");
  EXPECT_TRUE(Shown(w));
  EXPECT_EQ(item->Text(), kHide);
  EXPECT_TRUE(Settled(w));

  // The handler ends the command itself.
  EXPECT_TRUE(item->Event_Action());
  EXPECT_FALSE(Shown(w));
  Settled(w);

  // Every window closed: back to the built text, disabled.
  CloseAllWindows(*app_);
  Update();
  EXPECT_EQ(item->Text(), kBuilt);
  EXPECT_FALSE(item->isEnabled());
  EXPECT_EQ(item->KeyboardShortcut(), QStringLiteral("option-Cmd-T"));
}

TEST_F(ToolbarCommand, AboutWindowInFrontDisablesTheItem) {
  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  Choose("ArchivioInfosuQuotavia");
  ASSERT_NE(dynamic_cast<Info*>(platform::FrontWindow()), nullptr);
  EXPECT_FALSE(ItemNow()->isEnabled());
  EXPECT_EQ(ItemNow()->Text(), kShow);  // the about window has no toolbar to show
  Choose("ViewShowToolbar");            // disabled: nothing happens
  EXPECT_TRUE(Shown(w));

  platform::FrontWindow()->close();
  Flush();
  ASSERT_EQ(platform::FrontWindow(), w);
  Update();
  EXPECT_TRUE(ItemNow()->isEnabled());
  EXPECT_EQ(ItemNow()->Text(), kHide);
}

TEST_F(ToolbarCommand, EachWindowKeepsItsOwnToolbar) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Choose("ViewShowToolbar");  // hides b's
  EXPECT_FALSE(Shown(b));
  EXPECT_TRUE(Shown(a));
  EXPECT_EQ(ItemNow()->Text(), kShow);

  a->BringToFront();
  Update();
  EXPECT_EQ(ItemNow()->Text(), kHide);
  Choose("ViewShowToolbar");  // hides a's
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Shown(b));

  b->BringToFront();
  Update();
  EXPECT_EQ(ItemNow()->Text(), kShow);
  Choose("ViewShowToolbar");  // shows b's again
  EXPECT_TRUE(Shown(b));
  EXPECT_FALSE(Shown(a));
  EXPECT_TRUE(Settled(b));
  EXPECT_FALSE(Settled(a));

  // A new window has its toolbar shown, whatever the others'.
  Window1* c = ChooseNuovo();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(Shown(c));
  EXPECT_EQ(ItemNow()->Text(), kHide);
  EXPECT_FALSE(Shown(a));
}

// Where the system lacks one of the functions, as the testing switch reports.
TEST_F(ToolbarCommand, MissingSystemFunctions) {
  struct Case {
    const char* missing;
    bool enabled;
    QString text;
    bool acts;  // the item's own Action handler: true when it acted
  };
  const Case cases[] = {
      {"", true, kHide, true},
      {"IsWindowToolbarVisible", false, kBuilt, false},
      {"GetWindowToolbar", false, kHide, true},
      {"ShowHideWindowToolbar", true, kHide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("missing: ") + c.missing);
    CloseAllWindows(*app_);
    app_.reset();
    app_ = CreateApp();  // the item as built
    platform::SetMissingFunctionsForTesting(*c.missing ? QStringList{QString::fromLatin1(c.missing)}
                                                       : QStringList{});
    Window1* w = Launch();
    ASSERT_NE(w, nullptr);
    ShowToolbarMenuItem* item = ItemNow();
    EXPECT_EQ(item->isEnabled(), c.enabled);
    EXPECT_EQ(item->Text(), c.text);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));

    Choose("ViewShowToolbar");  // the user's road: only when enabled
    EXPECT_EQ(Shown(w), !(c.enabled && c.acts));
    Update();
    EXPECT_EQ(item->isEnabled(), c.enabled) << "at every update";
    EXPECT_EQ(item->Text(), c.text == kBuilt ? kBuilt : (Shown(w) ? kHide : kShow));

    const bool before = Shown(w);
    EXPECT_EQ(item->Event_Action(), c.acts);
    EXPECT_EQ(Shown(w), c.acts ? !before : before);
    Settled(w);

    CloseAllWindows(*app_);
    Update();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->Text(), kBuilt);
    EXPECT_FALSE(item->Event_Action());
  }
}

TEST_F(ToolbarCommand, ShortcutCtrlAltT) {
  Window1* w = Launch();
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w, 2000)) GTEST_SKIP() << "no window activation here";
  QTest::keyClick(w, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
  Flush();
  EXPECT_FALSE(Shown(w));
  EXPECT_EQ(ItemNow()->Text(), kShow);
  QTest::keyClick(w, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
  Flush();
  EXPECT_TRUE(Shown(w));
  EXPECT_EQ(ItemNow()->Text(), kHide);
}

}  // namespace
}  // namespace quotavia::testing
