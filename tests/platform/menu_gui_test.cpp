// The platform's menu layer: command routing from the front window to the
// application, shortcut notation, and the menu-item tree.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Application.h"
#include "platform/CommandRouting.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"
#include "platform/Window.h"
#include "tests/support/Helpers.h"

namespace platform {
namespace {

using support::Choose;
using support::Flush;

// A Window whose title is set before FinishConstruction is called. The tests create these with new
// and never delete them; the windows end when the Application ends.
class TestWindow : public Window {
 public:
  explicit TestWindow(const QString& title) {
    SetTitle(title);
    // Called only once the window is fully set up, as BarWindow also does after adding its
    // toolbar.
    FinishConstruction();
  }
};

// Owns a bare application with a small menu bar: one menu "M" holding "Cmd"
// and the plain item "Other".
class Routing : public ::testing::Test {
 protected:
  // Builds the bar fully before handing it to the application. Every test routes "Cmd", the item
  // placed inside "M".
  void SetUp() override {
    app_ = std::make_unique<Application>();
    auto bar = std::make_unique<MenuBar>();
    // Taken before the move below, so bar_ keeps pointing at the bar once app_ owns it.
    bar_ = bar.get();
    // Not deleted here: the menu that an item is appended to destroys it when the menu itself is
    // destroyed.
    auto* menu = new MenuItem;
    menu->SetName("M");
    menu->SetText("Menu");
    bar_->Append(menu);
    auto* item = new MenuItem;
    item->SetName("Cmd");
    item->SetText("Comando");
    menu->Append(item);
    app_->SetMenuBar(std::move(bar));
  }
  void TearDown() override {
    app_.reset();  // with its windows and its menu bar
    // Runs anything the reset left pending, as the tests that check for a removed item also do, so
    // no window or item carries over into the next test.
    Flush();
  }

  // A handler that notes `who` in the log and answers `result`.
  std::function<bool()> Logs(const char* who, bool result) {
    // Captures this, so the handler may only run while the fixture lives. `who` must be a string
    // that outlives the test, such as a literal. A true result ends the command; false lets it go
    // on to the application.
    return [this, who, result] {
      log_ << who;
      return result;
    };
  }

  // Created fresh for each test; resetting it takes its windows and menu bar with it.
  std::unique_ptr<Application> app_;
  MenuBar* bar_ = nullptr;  // the application's
  // Handler names in the order they ran, so each test can check who was asked and in what order.
  QStringList log_;
};

// The front window is asked first. A false answer passes the command on, so both handlers run.
TEST_F(Routing, WindowFalseReachesTheApplication) {
  auto* w = new TestWindow("W");
  w->AddMenuHandler("Cmd", Logs("window", false));
  app_->AddMenuHandler("Cmd", Logs("app", true));
  Choose("Cmd");
  EXPECT_EQ(log_, (QStringList{"window", "app"}));
  log_.clear();
  // Routing by name, without going through the menu, asks the same handlers in the same order as
  // choosing the item.
  EXPECT_TRUE(RouteCommand("Cmd"));
  EXPECT_EQ(log_, (QStringList{"window", "app"}));
}

// A true answer from the window ends the command, so the application's handler is never called.
TEST_F(Routing, WindowTrueStopsTheCommand) {
  auto* w = new TestWindow("W");
  w->AddMenuHandler("Cmd", Logs("window", true));
  app_->AddMenuHandler("Cmd", Logs("app", true));
  Choose("Cmd");
  EXPECT_EQ(log_, QStringList{"window"});
  log_.clear();
  EXPECT_TRUE(RouteCommand("Cmd"));
  EXPECT_EQ(log_, QStringList{"window"});
}

// A window handler bound to another name is not called. The application is still asked, even
// though it answers false.
TEST_F(Routing, NoWindowHandlerGoesToTheApplication) {
  auto* w = new TestWindow("W");
  w->AddMenuHandler("Other", Logs("window other", false));
  app_->AddMenuHandler("Cmd", Logs("app", false));
  Choose("Cmd");
  EXPECT_EQ(log_, QStringList{"app"});
}

// With no window at all, the command goes straight to the application.
TEST_F(Routing, NoWindowAtAllGoesToTheApplication) {
  app_->AddMenuHandler("Cmd", Logs("app", false));
  ASSERT_EQ(FrontWindow(), nullptr);
  Choose("Cmd");
  EXPECT_EQ(log_, QStringList{"app"});
}

// With no handler bound to "Cmd", nothing runs and RouteCommand answers false. The window is still
// open afterwards.
TEST_F(Routing, NoHandlerAtAllDoesNothing) {
  auto* w = new TestWindow("W");
  w->AddMenuHandler("Other", Logs("window other", true));
  app_->AddMenuHandler("Other", Logs("app other", true));
  Choose("Cmd");
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_FALSE(RouteCommand("Cmd"));
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_EQ(app_->WindowCount(), 1);
}

// The newest window is at the front: b, because it was made after a. BringToFront moves a there,
// and after that only a is asked.
TEST_F(Routing, TheFrontWindowGetsTheCommand) {
  auto* a = new TestWindow("A");
  auto* b = new TestWindow("B");
  a->AddMenuHandler("Cmd", Logs("A", true));
  b->AddMenuHandler("Cmd", Logs("B", true));
  ASSERT_EQ(FrontWindow(), b);
  Choose("Cmd");
  EXPECT_EQ(log_, QStringList{"B"});
  log_.clear();
  a->BringToFront();
  ASSERT_EQ(FrontWindow(), a);
  Choose("Cmd");
  EXPECT_EQ(log_, QStringList{"A"});
}

// Only the front window is asked. Its lack of a handler does not send the command to the window
// behind it, so back's handler never runs.
TEST_F(Routing, AFalseFromABackWindowIsNeverAsked) {
  auto* back = new TestWindow("Back");
  auto* front = new TestWindow("Front");
  back->AddMenuHandler("Cmd", Logs("back", true));
  (void)front;  // binds nothing
  app_->AddMenuHandler("Cmd", Logs("app", true));
  ASSERT_EQ(FrontWindow(), front);
  Choose("Cmd");
  EXPECT_EQ(log_, QStringList{"app"});
}

// Once b has closed and the pending work has run, a is at the front again and b's handler is no
// longer asked.
TEST_F(Routing, AClosedWindowNoLongerGetsCommands) {
  auto* a = new TestWindow("A");
  auto* b = new TestWindow("B");
  a->AddMenuHandler("Cmd", Logs("A", true));
  b->AddMenuHandler("Cmd", Logs("B", true));
  b->close();
  Flush();
  ASSERT_EQ(FrontWindow(), a);
  Choose("Cmd");
  EXPECT_EQ(log_, QStringList{"A"});
}

// A menu item that overrides its own action event. It counts its calls in runs and answers with
// result.
class OwnAction : public MenuItem {
 public:
  bool result = true;
  int runs = 0;
  bool Event_Action() override {
    ++runs;
    return result;
  }
};

// The item's own event runs before any handler. If it answers false, the command goes on to the
// application's handler.
TEST_F(Routing, AnItemsOwnActionEventComesFirst) {
  auto* own = new OwnAction;
  own->SetName("Own");
  own->SetText("Proprio");
  // Child("M") is a direct child of the bar, so the new item sits next to "Cmd".
  bar_->Child("M")->Append(own);
  app_->AddMenuHandler("Own", Logs("app", true));
  own->trigger();
  EXPECT_EQ(own->runs, 1);
  EXPECT_TRUE(log_.isEmpty()) << "True from the item's own event ends the command";
  own->result = false;
  own->trigger();
  EXPECT_EQ(own->runs, 2);
  EXPECT_EQ(log_, QStringList{"app"});
}

// Triggering the quit item closes both windows. The closes finish only after Flush, and then the
// window count reaches zero.
TEST_F(Routing, QuitAsksEveryWindowToClose) {
  auto* quit = new QuitMenuItem;
  quit->SetName("FileQuit");
  quit->SetText("Esci");
  bar_->Child("M")->Append(quit);
  new TestWindow("A");
  new TestWindow("B");
  ASSERT_EQ(app_->WindowCount(), 2);
  quit->trigger();
  Flush();
  EXPECT_EQ(app_->WindowCount(), 0);
}

// The item is in no menu bar, so even with its own event answering false, neither the window's nor
// the application's "Loose" handler is asked.
TEST_F(Routing, AnItemInNoMenuBarRunsOnlyItsOwnEvent) {
  auto* w = new TestWindow("W");
  w->AddMenuHandler("Loose", Logs("window", false));
  app_->AddMenuHandler("Loose", Logs("app", false));
  // On the stack: an item that is in no menu has no owner to delete it.
  OwnAction loose;
  loose.SetName("Loose");
  loose.result = false;
  loose.trigger();
  EXPECT_EQ(loose.runs, 1);
  EXPECT_TRUE(log_.isEmpty());
}

// --- The application object's life ----------------------------------------

TEST(ApplicationLife, WithoutAnApplicationThereIsNothingToRoute) {
  // No application has been made in this test, so none is current.
  ASSERT_EQ(CurrentApplication(), nullptr);
  EXPECT_EQ(FrontWindow(), nullptr);
  EXPECT_FALSE(RouteCommand("Cmd"));
  UpdateMenus();  // no menu bar: nothing to do
}

// Made and ended twice in one process: each application owns its menu bar,
// windows and handlers, and takes them along when it ends.
TEST(ApplicationLife, MadeAndEndedTwice) {
  // Two rounds show that a second application in the same process starts clean once the first has
  // ended.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Guarded pointers that become null when their objects are destroyed, so the checks after the
    // block can see what ended with the application.
    QPointer<MenuItem> item;
    QPointer<Window> window;
    QStringList log;
    {
      Application app;
      EXPECT_EQ(CurrentApplication(), &app);
      auto bar = std::make_unique<MenuBar>();
      auto* menu = new MenuItem;
      menu->SetName("M");
      menu->SetText("Menu");
      bar->Append(menu);
      item = new MenuItem;
      item->SetName("Cmd");
      item->SetText("Comando");
      menu->Append(item);
      app.SetMenuBar(std::move(bar));
      // Find on the application's bar reaches the item two levels down.
      EXPECT_EQ(app.GetMenuBar()->Find("Cmd"), item.data());
      app.AddMenuHandler("Cmd", [&log] {
        log << "app";
        return false;
      });
      auto* w = new TestWindow("W");
      w->UseMenuBar(app.GetMenuBar());
      w->AddMenuHandler("Cmd", [&log] {
        log << "window";
        return false;
      });
      window = w;
      EXPECT_EQ(app.WindowCount(), 1);
      EXPECT_EQ(FrontWindow(), w);
      // Triggered on the QAction directly rather than chosen from the menu. Both handlers answer
      // false, so the window's runs first and then the application's.
      item->trigger();
      EXPECT_EQ(log, (QStringList{"window", "app"}));
    }
    // Once the application ends, none is current and there is no front window.
    EXPECT_EQ(CurrentApplication(), nullptr);
    EXPECT_TRUE(window.isNull()) << "the windows end with the application";
    EXPECT_TRUE(item.isNull()) << "the menu bar ends with the application";
    EXPECT_EQ(FrontWindow(), nullptr);
    // Lets pending work run before the next round makes a new application.
    Flush();
  }
}

// --- Shortcut notation ----------------------------------------------------

struct ShortcutCase {
  const char* shortcut;
  const char* keys;
};

// Used by gtest to print a case in failure messages, e.g. "Cmd+N" -> "Ctrl+N".
void PrintTo(const ShortcutCase& c, std::ostream* os) {
  *os << '"' << c.shortcut << "\" -> \"" << c.keys << '"';
}

// Builds a test name from the shortcut. Letters and digits are kept with their case, '+' becomes
// Plus, '-' becomes Minus and anything else becomes '_'. For example, "Cmd+Shift+S" gives
// CmdPlusShiftPlusS and "option-Cmd-T" gives optionMinusCmdMinusT. Because case is kept, "Cmd+N"
// and "cmd+n" give the different names CmdPlusN and cmdPlusn.
std::string ShortcutName(const ::testing::TestParamInfo<ShortcutCase>& info) {
  std::string name;
  for (char ch : std::string(info.param.shortcut)) {
    // The cast to unsigned char keeps std::isalnum away from negative char values, which it does
    // not accept.
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      name += ch;
    } else {
      name += ch == '+' ? "Plus" : ch == '-' ? "Minus" : "_";
    }
  }
  // The empty shortcut would give an empty name, which gtest does not accept as a test name, so it
  // is named "none".
  return name.empty() ? "none" : name;
}

class ShortcutNotation : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutNotation, GivesTheQtKeySequence) {
  const ShortcutCase& c = GetParam();
  // The two are compared as parsed QKeySequence values, not as strings, so a different spelling of
  // the same keys still matches.
  const QString text = ToKeySequence(QString::fromLatin1(c.shortcut));
  EXPECT_EQ(QKeySequence(text), QKeySequence(QString::fromLatin1(c.keys))) << text.toStdString();
  // An empty shortcut gives a sequence with no keys. Any other case gives exactly one key
  // combination.
  EXPECT_EQ(QKeySequence(text).count(), c.keys[0] ? 1 : 0);

  // An item with that shortcut carries it on its QAction.
  MenuItem item;
  // The item keeps the shortcut in the notation it was given, while its QAction holds the
  // converted Qt sequence.
  item.SetKeyboardShortcut(QString::fromLatin1(c.shortcut));
  EXPECT_EQ(item.KeyboardShortcut(), QString::fromLatin1(c.shortcut));
  EXPECT_EQ(item.shortcut(), QKeySequence(QString::fromLatin1(c.keys)));
}

// The notation drops case and takes either '+' or '-' between keys. Cmd becomes Ctrl and option
// becomes Alt. In "Cmd+-" and "Cmd++", the last character is the key itself.
INSTANTIATE_TEST_SUITE_P(Table, ShortcutNotation,
                         ::testing::Values(ShortcutCase{"Cmd+N", "Ctrl+N"},
                                           ShortcutCase{"Cmd+Q", "Ctrl+Q"},
                                           ShortcutCase{"Cmd+Shift+S", "Ctrl+Shift+S"},
                                           ShortcutCase{"option-Cmd-T", "Ctrl+Alt+T"},
                                           ShortcutCase{"cmd+n", "Ctrl+N"},
                                           ShortcutCase{"Cmd+-", "Ctrl+-"},
                                           ShortcutCase{"Cmd++", "Ctrl++"}, ShortcutCase{"", ""}),
                         ShortcutName);

// Checks the exact text rather than the parsed sequence: "Cmd" is replaced by "Ctrl" and the rest
// of the text stays as it is.
TEST(ShortcutNotationText, CmdBecomesCtrl) {
  EXPECT_EQ(ToKeySequence("Cmd+N"), QStringLiteral("Ctrl+N"));
  EXPECT_EQ(ToKeySequence("Cmd+Shift+S"), QStringLiteral("Ctrl+Shift+S"));
  EXPECT_TRUE(ToKeySequence("").isEmpty());
}

// --- The menu-item tree ---------------------------------------------------

MenuItem* NewItem(const char* name, const char* text = "x") {
  // The caller owns the item until it is appended to a menu.
  auto* item = new MenuItem;
  item->SetName(name);
  item->SetText(text);
  return item;
}

// Item answers null for any index outside 0..Count()-1, at either end. Child looks only at direct
// children, while Find searches the whole tree, including the item itself. FindAs answers null
// when the item found is not of the type asked for.
TEST(MenuItemTree, AppendCountItemChildFind) {
  MenuBar bar;
  MenuItem* menu = NewItem("Menu", "Menu");
  bar.Append(menu);
  MenuItem* a = NewItem("A");
  MenuItem* b = NewItem("B");
  menu->Append(a);
  menu->Append(b);

  EXPECT_EQ(bar.Count(), 1);
  EXPECT_EQ(menu->Count(), 2);
  EXPECT_EQ(menu->Item(0), a);
  EXPECT_EQ(menu->Item(1), b);
  EXPECT_EQ(menu->Item(2), nullptr);
  EXPECT_EQ(menu->Item(-1), nullptr);
  // The QMenu shown for the item holds the same items, as actions, in the order they were
  // appended.
  EXPECT_EQ(menu->menu()->actions(), (QList<QAction*>{a, b}));

  EXPECT_EQ(bar.Child("Menu"), menu);
  EXPECT_EQ(bar.Child("A"), nullptr) << "Child looks at direct children only";
  EXPECT_EQ(menu->Child("B"), b);
  EXPECT_EQ(bar.Find("A"), a);
  EXPECT_EQ(bar.Find("Menu"), menu);
  EXPECT_EQ(menu->Find("Menu"), menu) << "Find includes the item itself";
  EXPECT_EQ(bar.Find("Nessuno"), nullptr);
  EXPECT_EQ(bar.FindAs<QuitMenuItem>("A"), nullptr);
}

TEST(MenuItemTree, FindGoesDeep) {
  MenuItem root;
  MenuItem* sub = NewItem("Sub");
  root.Append(sub);
  MenuItem* deep = NewItem("Deep");
  sub->Append(deep);
  EXPECT_EQ(root.Find("Deep"), deep);
  EXPECT_EQ(root.Child("Deep"), nullptr);
}

// Removing index 1 moves c down to index 1, and b is gone once the pending work has run. Any index
// out of range, at either end, changes nothing.
TEST(MenuItemTree, RemoveDestroysTheItemItOwns) {
  MenuItem menu;
  MenuItem* a = NewItem("A");
  MenuItem* b = NewItem("B");
  MenuItem* c = NewItem("C");
  menu.Append(a);
  menu.Append(b);
  menu.Append(c);
  QPointer<MenuItem> gone = b;
  menu.Remove(1);
  EXPECT_EQ(menu.Count(), 2);
  EXPECT_EQ(menu.Item(0), a);
  EXPECT_EQ(menu.Item(1), c);
  EXPECT_EQ(menu.menu()->actions(), (QList<QAction*>{a, c}));
  Flush();
  EXPECT_TRUE(gone.isNull());

  menu.Remove(5);  // out of range: nothing
  menu.Remove(-1);
  EXPECT_EQ(menu.Count(), 2);
}

// The text "-" makes a separator, both for the item's own IsSeparator and for QAction's
// isSeparator. Close takes the item out of its menu's list and its QMenu, and destroys it after
// Flush.
TEST(MenuItemTree, CloseTakesTheItemOutOfItsMenu) {
  MenuItem menu;
  MenuItem* a = NewItem("A");
  MenuItem* sep = NewItem("Sep", "-");
  MenuItem* c = NewItem("C");
  menu.Append(a);
  menu.Append(sep);
  menu.Append(c);
  EXPECT_TRUE(sep->IsSeparator());
  EXPECT_TRUE(sep->isSeparator());
  QPointer<MenuItem> gone = sep;
  sep->Close();
  EXPECT_EQ(menu.Count(), 2);
  EXPECT_EQ(menu.Find("Sep"), nullptr);
  EXPECT_EQ(menu.menu()->actions(), (QList<QAction*>{a, c}));
  Flush();
  EXPECT_TRUE(gone.isNull());

  MenuItem loose;
  loose.Close();  // in no menu: nothing happens
  EXPECT_EQ(menu.Count(), 2);
}

// Deleting a menu destroys the items appended to it straight away, with no Flush needed.
TEST(MenuItemTree, DestroyingAMenuDestroysItsItems) {
  auto* menu = new MenuItem;
  MenuItem* a = NewItem("A");
  menu->Append(a);
  QPointer<MenuItem> alive = a;
  delete menu;
  EXPECT_TRUE(alive.isNull());
}

// Appending an item that another menu already owns only lists it in the second menu as well.
// Ownership stays with the first menu, which is still the item's parent after the borrower is
// deleted.
TEST(MenuItemTree, BorrowedItemStaysInItsOwnMenu) {
  MenuItem edit;
  MenuItem* copy = NewItem("EditCopy", "Copia");
  MenuItem* paste = NewItem("EditPaste", "Incolla");
  edit.Append(copy);
  edit.Append(paste);
  QPointer<MenuItem> copyAlive = copy;

  // A contextual menu shows the same items, then goes away.
  auto* contextual = new MenuItem;
  contextual->Append(copy);
  contextual->Append(paste);
  EXPECT_EQ(contextual->Count(), 2);
  EXPECT_EQ(contextual->menu()->actions(), (QList<QAction*>{copy, paste}));
  EXPECT_EQ(edit.Count(), 2) << "appending elsewhere leaves the item in its own menu";
  EXPECT_EQ(edit.Item(0), copy);
  EXPECT_EQ(edit.menu()->actions(), (QList<QAction*>{copy, paste}));

  delete contextual;
  Flush();
  ASSERT_FALSE(copyAlive.isNull()) << "the borrowing menu does not destroy the item";
  EXPECT_EQ(edit.Count(), 2);
  EXPECT_EQ(edit.Item(0), copy);
  EXPECT_EQ(edit.menu()->actions(), (QList<QAction*>{copy, paste}));
  EXPECT_EQ(copy->parent(), &edit);
}

// Removing a borrowed item from the borrower does not destroy it. It stays in its owner's list and
// QMenu.
TEST(MenuItemTree, RemovingABorrowedItemKeepsIt) {
  MenuItem edit;
  MenuItem* copy = NewItem("EditCopy", "Copia");
  edit.Append(copy);
  QPointer<MenuItem> alive = copy;
  MenuItem contextual;
  contextual.Append(copy);
  contextual.Remove(0);
  Flush();
  ASSERT_FALSE(alive.isNull());
  EXPECT_EQ(contextual.Count(), 0);
  EXPECT_EQ(edit.Count(), 1);
  EXPECT_EQ(edit.menu()->actions(), QList<QAction*>{copy});
}

// Closing a borrowed item takes it out of the menu that owns it, which destroys it. The
// destruction also takes it out of every menu that borrowed it.
TEST(MenuItemTree, ClosingABorrowedItemTakesItFromItsOwner) {
  MenuItem edit;
  MenuItem* copy = NewItem("EditCopy", "Copia");
  edit.Append(copy);
  MenuItem contextual;
  contextual.Append(copy);
  QPointer<MenuItem> alive = copy;
  copy->Close();
  Flush();
  EXPECT_EQ(edit.Count(), 0);
  EXPECT_TRUE(edit.menu()->actions().isEmpty());
  ASSERT_TRUE(alive.isNull()) << "the owner destroys the closed item";
  EXPECT_EQ(contextual.Count(), 0) << "a destroyed item leaves the menu that borrowed it";
  EXPECT_EQ(contextual.Find("EditCopy"), nullptr);
  EXPECT_TRUE(contextual.menu()->actions().isEmpty());
}

// The owner ends at the close of the block. The borrower then lists nothing, and asking for index
// 0 gives null rather than a destroyed item.
TEST(MenuItemTree, DestroyingTheOwnerLeavesNoDanglingItemInABorrower) {
  MenuItem contextual;
  {
    MenuItem edit;
    edit.Append(NewItem("EditCopy", "Copia"));
    contextual.Append(edit.Item(0));
    ASSERT_EQ(contextual.Count(), 1);
  }
  EXPECT_EQ(contextual.Count(), 0);
  EXPECT_EQ(contextual.Item(0), nullptr);
}

// A separator shows as a plain line, drawn as Qt draws its own separators.
TEST(MenuItemTree, ASeparatorDrawsOnlyALine) {
  MenuItem menu;
  menu.Append(NewItem("A", "Apri..."));
  MenuItem* separator = NewItem("Sep", "-");
  menu.Append(separator);
  menu.Append(NewItem("C", "Chiudi"));
  // The item keeps "-" as its text, while its QAction carries no text.
  EXPECT_EQ(separator->Text(), QStringLiteral("-"));
  EXPECT_TRUE(separator->QAction::text().isEmpty());

  QMenu plain;
  plain.addAction(QStringLiteral("Apri..."));
  plain.addSeparator();
  plain.addAction(QStringLiteral("Chiudi"));

  QMenu* ours = menu.menu();
  ours->resize(ours->sizeHint());
  plain.resize(plain.sizeHint());
  // The sizes are checked first, so the pixel comparison below compares images of the same size.
  ASSERT_EQ(ours->size(), plain.size());
  // Compared pixel by pixel with a QMenu built from Qt's own addSeparator.
  EXPECT_TRUE(ours->grab().toImage() == plain.grab().toImage());
}

TEST(MenuItemTree, TextAndEnabledShowOnTheAction) {
  MenuItem item;
  item.SetText("Salva & chiudi");
  EXPECT_EQ(item.Text(), QStringLiteral("Salva & chiudi"));
  // A lone '&' is doubled, so "Salva & chiudi" becomes "Salva && chiudi" and Qt draws the
  // ampersand instead of underlining 'c'.
  EXPECT_EQ(item.QAction::text(), QStringLiteral("Salva && chiudi")) << "no mnemonic";
  item.SetEnabled(false);
  EXPECT_FALSE(item.Enabled());
  EXPECT_FALSE(item.isEnabled());
  item.SetEnabled(true);
  EXPECT_TRUE(item.isEnabled());
}

// sub gets a submenu only when its first child is appended, after sub was already in menu. It is
// still the single action in menu's QMenu and keeps its text.
TEST(MenuItemTree, ASubmenuMadeAfterAppendingStillShows) {
  MenuItem menu;
  MenuItem* sub = NewItem("Sub", "Altro");
  menu.Append(sub);
  MenuItem* leaf = NewItem("Leaf");
  sub->Append(leaf);  // sub becomes a menu only now
  ASSERT_EQ(menu.menu()->actions().size(), 1);
  EXPECT_EQ(menu.menu()->actions().at(0), sub);
  // menu() returns the same submenu on each call rather than making a new one.
  EXPECT_EQ(sub->menu(), sub->menu());
  EXPECT_EQ(sub->QAction::text(), QStringLiteral("Altro"));
}

// Each CreateQMenuBar shows the bar's current items and picks up items appended later, whether it
// was made before or after them.
TEST(MenuBarQt, BarsMadeBeforeAndAfterAMenuShowTheSameActions) {
  MenuBar bar;
  QWidget first;
  QMenuBar* before = bar.CreateQMenuBar(&first);
  MenuItem* menu = NewItem("Menu", "Menu");
  bar.Append(menu);
  QWidget second;
  QMenuBar* after = bar.CreateQMenuBar(&second);
  EXPECT_EQ(before->actions(), QList<QAction*>{menu});
  EXPECT_EQ(after->actions(), QList<QAction*>{menu});
  EXPECT_NE(menu->menu(), nullptr);
  // An item appended to the bar is shown as a menu even when it holds no items.
  EXPECT_TRUE(menu->menu()->actions().isEmpty()) << "a menu of the bar, even with no items";
}

}  // namespace
}  // namespace platform
