// The one menu bar, its menus and items, shared by every window.

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "AppTestSupport.h"

namespace quotavia::testing {
namespace {

using MenuBarTest = AppFixture;

// Which class each item is built as; the tests check this with dynamic_cast, and a Separator also
// changes the text and separator checks.
enum class Kind { Item, Separator, Quit, ShowToolbar, Apple };

// One expected item: its menu, its name, its text, its shortcut in the framework's notation, and
// the Qt key sequence that shortcut should give.
struct ItemRow {
  const char* menu;
  const char* name;
  const char* text;
  const char* shortcut;  // the framework's notation; "" for none
  const char* keys;      // the Qt key sequence it gives; "" for none
  Kind kind;
};

// The items of the File, Edit, View and Help menus in order (the Help menu
// as built, before launch closes its separator). "Finestra" is built empty.
const ItemRow kItems[] = {
    {"FileMenu", "FileNuovo", "Nuovo", "Cmd+N", "Ctrl+N", Kind::Item},
    {"FileMenu", "FileApri", "Apri...", "Cmd+O", "Ctrl+O", Kind::Item},
    {"FileMenu", "FileSalva", "Salva", "Cmd+S", "Ctrl+S", Kind::Item},
    {"FileMenu", "FileSalvaconnome", "Salva con nome...", "Cmd+Shift+S", "Ctrl+Shift+S",
     Kind::Item},
    {"FileMenu", "FileChiudi", "Chiudi", "Cmd+W", "Ctrl+W", Kind::Item},
    {"FileMenu", "UntitledSeparator", "-", "", "", Kind::Separator},
    {"FileMenu", "FileStampa", "Stampa...", "Cmd+P", "Ctrl+P", Kind::Item},
    {"FileMenu", "UntitledSeparator0", "-", "", "", Kind::Separator},
    {"FileMenu", "FileQuit", "Esci", "Cmd+Q", "Ctrl+Q", Kind::Quit},
    {"EditMenu", "EditUndo", "Annulla", "Cmd+Z", "Ctrl+Z", Kind::Item},
    {"EditMenu", "UntitledMenu1", "-", "", "", Kind::Separator},
    {"EditMenu", "EditCut", "Taglia", "Cmd+X", "Ctrl+X", Kind::Item},
    {"EditMenu", "EditCopy", "Copia", "Cmd+C", "Ctrl+C", Kind::Item},
    {"EditMenu", "EditPaste", "Incolla", "Cmd+V", "Ctrl+V", Kind::Item},
    {"EditMenu", "EditClear", "Cancella", "", "", Kind::Item},
    {"EditMenu", "UntitledMenu0", "-", "", "", Kind::Separator},
    {"EditMenu", "EditSelectAll", "Seleziona tutto", "Cmd+A", "Ctrl+A", Kind::Item},
    {"ViewMenu", "ViewShowToolbar", "Barra strumenti", "", "", Kind::ShowToolbar},
    {"HelpMenu", "HelpQuotaviaLeggimi", "Quotavia Leggimi!", "", "", Kind::Item},
    {"HelpMenu", "UntitledSeparator2", "-", "", "", Kind::Separator},
    {"HelpMenu", "ArchivioInfosuQuotavia", "Info su Quotavia", "", "", Kind::Apple},
};

struct MenuRow {
  const char* name;
  const char* text;
};
// The menus in the order the bar shows them, with each menu's name and title.
const MenuRow kMenus[] = {{"FileMenu", "File"},
                          {"EditMenu", "Composizione"},
                          {"ViewMenu", "Vista"},
                          {"WindowMenu", "Finestra"},
                          {"HelpMenu", "Help"}};

// Two calls return the same pointer, and a count of 5 rather than a multiple shows the menus were
// added only once.
TEST_F(MenuBarTest, InstanceIsBuiltOnce) {
  MenuBar1* first = app_->Bar();
  MenuBar1* second = app_->Bar();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Count(), 5) << "the constructor ran once";
}

TEST_F(MenuBarTest, FiveMenusInOrder) {
  MenuBar1* bar = app_->Bar();
  ASSERT_EQ(bar->Count(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kMenus[i].name);
    platform::MenuItem* menu = bar->Item(i);
    EXPECT_EQ(menu->Name(), QString::fromLatin1(kMenus[i].name));
    EXPECT_EQ(menu->Text(), QString::fromLatin1(kMenus[i].text));
    EXPECT_EQ(menu->menu()->title(), QString::fromLatin1(kMenus[i].text));
    EXPECT_TRUE(menu->KeyboardShortcut().isEmpty());
    EXPECT_TRUE(menu->AutoEnable());
    EXPECT_EQ(bar->Child(menu->Name()), menu);
    // The MenuItem is the QAction that its QMenu uses to appear in a bar.
    EXPECT_EQ(menu, menu->menu()->menuAction());
  }
}

// The menu bar as built, before launch.
TEST_F(MenuBarTest, EveryItemWithItsTextShortcutAndKind) {
  MenuBar1* bar = app_->Bar();
  QHash<QString, int> position;
  for (const ItemRow& row : kItems) {
    SCOPED_TRACE(row.name);
    const QString name = QString::fromLatin1(row.name);
    platform::MenuItem* menu = bar->Child(QString::fromLatin1(row.menu));
    ASSERT_NE(menu, nullptr);
    // Counts rows per menu, so each row's index is the number of earlier rows for the same menu;
    // for example, FileApri comes out as index 1 of FileMenu and EditUndo as index 0 of EditMenu.
    const int i = position[menu->Name()]++;
    platform::MenuItem* item = menu->Item(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), name) << "position " << i << " of " << row.menu;
    EXPECT_EQ(bar->Find(name), item);
    EXPECT_EQ(item->Text(), QString::fromUtf8(row.text));
    EXPECT_TRUE(item->AutoEnable());
    EXPECT_EQ(item->Count(), 0);
    // Both the framework's IsSeparator and QAction's own isSeparator must agree with the row.
    EXPECT_EQ(item->IsSeparator(), row.kind == Kind::Separator);
    EXPECT_EQ(item->isSeparator(), row.kind == Kind::Separator);
    if (row.kind != Kind::Separator) {
      EXPECT_EQ(item->QAction::text(), QString::fromUtf8(row.text));
    } else {
      EXPECT_TRUE(item->QAction::text().isEmpty()) << "a separator draws no text";
    }
    // QList::value returns nullptr for an index out of range, so a short Qt menu fails the
    // comparison instead of crashing.
    EXPECT_EQ(menu->menu()->actions().value(i), item) << "the Qt menu in the same order";
    // The framework's "Cmd" maps to Qt's Ctrl: "Cmd+Shift+S" becomes Ctrl+Shift+S.
    EXPECT_EQ(item->KeyboardShortcut(), QString::fromLatin1(row.shortcut));
    EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(row.keys)));
    EXPECT_EQ(dynamic_cast<platform::QuitMenuItem*>(item) != nullptr, row.kind == Kind::Quit);
    EXPECT_EQ(dynamic_cast<ShowToolbarMenuItem*>(item) != nullptr, row.kind == Kind::ShowToolbar);
    EXPECT_EQ(dynamic_cast<platform::AppleMenuItem*>(item) != nullptr, row.kind == Kind::Apple);
  }
  // Nothing more in any menu.
  EXPECT_EQ(bar->Child("FileMenu")->Count(), 9);
  EXPECT_EQ(bar->Child("EditMenu")->Count(), 8);
  EXPECT_EQ(bar->Child("ViewMenu")->Count(), 1);
  EXPECT_EQ(bar->Child("HelpMenu")->Count(), 3);
  for (const MenuRow& m : kMenus) {
    platform::MenuItem* menu = bar->Child(QString::fromLatin1(m.name));
    // Also covers WindowMenu, which has no rows: its Qt menu must be as empty as the item.
    EXPECT_EQ(menu->menu()->actions().size(), menu->Count()) << m.name;
  }
}

// An item with no shortcut has no key sequence, and the named items give the Ctrl combinations.
TEST_F(MenuBarTest, ShortcutsAsTheMenusGiveThem) {
  EXPECT_TRUE(Item("EditClear")->KeyboardShortcut().isEmpty());
  EXPECT_TRUE(Item("EditClear")->shortcut().isEmpty());
  EXPECT_EQ(Item("FileSalvaconnome")->KeyboardShortcut(), QStringLiteral("Cmd+Shift+S"));
  EXPECT_EQ(Item("FileSalvaconnome")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  EXPECT_EQ(Item("FileNuovo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(Item("FileQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(Item("FileChiudi")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
}

TEST_F(MenuBarTest, ToolbarItemHasNoShortcutWhenBuilt) {
  EXPECT_TRUE(Item("ViewShowToolbar")->KeyboardShortcut().isEmpty());
  EXPECT_TRUE(Item("ViewShowToolbar")->shortcut().isEmpty());
}

TEST_F(MenuBarTest, HelpMenuBeforeLaunchHoldsTheSeparator) {
  platform::MenuItem* help = app_->Bar()->Child("HelpMenu");
  ASSERT_EQ(help->Count(), 3);
  EXPECT_EQ(help->Item(1)->Name(), QStringLiteral("UntitledSeparator2"));
  EXPECT_TRUE(help->Item(1)->IsSeparator());
  EXPECT_TRUE(help->Item(1)->KeyboardShortcut().isEmpty());
}

// Launch removes the Help menu's separator, leaving the two items next to each other in the Qt
// menu as well.
TEST_F(MenuBarTest, HelpMenuAfterLaunchHasNoSeparator) {
  Launch();
  platform::MenuItem* help = app_->Bar()->Child("HelpMenu");
  ASSERT_EQ(help->Count(), 2);
  EXPECT_EQ(help->Item(0), Item("HelpQuotaviaLeggimi"));
  EXPECT_EQ(help->Item(1), Item("ArchivioInfosuQuotavia"));
  EXPECT_EQ(help->menu()->actions(),
            (QList<QAction*>{Item("HelpQuotaviaLeggimi"), Item("ArchivioInfosuQuotavia")}));
}

// The bar's top-level items in order, in the form QMenuBar::actions returns, for direct
// comparison.
QList<QAction*> BarActions(const MenuBar1* bar) {
  QList<QAction*> actions;
  for (int i = 0; i < bar->Count(); ++i) actions << bar->Item(i);
  return actions;
}

TEST_F(MenuBarTest, TwoWindowsShowTheSameItemObjects) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetMenuBar(), app_->Bar());
  EXPECT_EQ(b->GetMenuBar(), app_->Bar());
  QMenuBar* qa = a->menuBar();
  QMenuBar* qb = b->menuBar();
  // Each window has its own QMenuBar, yet both list the same action objects in the same order.
  ASSERT_NE(qa, qb);
  EXPECT_EQ(qa->actions(), BarActions(app_->Bar()));
  EXPECT_EQ(qb->actions(), BarActions(app_->Bar()));
  for (QAction* menuAction : qa->actions()) {
    ASSERT_NE(menuAction->menu(), nullptr);
    // Matching by index, each menu of one window is the same QMenu object in the other window.
    EXPECT_EQ(menuAction->menu(), qb->actions().at(qa->actions().indexOf(menuAction))->menu());
  }
  // Both windows' item accessors give the same objects.
  EXPECT_EQ(a->FileSalva(), b->FileSalva());
  EXPECT_EQ(a->EditMenu(), Item("EditMenu"));
}

TEST_F(MenuBarTest, AnEntryAppendedToFinestraShowsInEveryWindow) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  // Finds a window's Finestra menu by title; it returns nullptr if the bar has no menu with that
  // title.
  auto finestra = [](Window1* w) -> QMenu* {
    for (QAction* action : w->menuBar()->actions()) {
      if (action->menu() && action->menu()->title() == QLatin1String("Finestra"))
        return action->menu();
    }
    return nullptr;
  };
  ASSERT_NE(finestra(a), nullptr);
  ASSERT_NE(finestra(b), nullptr);
  // This entry is added after a and b were built, so the shared menu is checked live and not as a
  // copy made when each window opened.
  Window1* c = ChooseNuovo();  // its entry is appended while a and b are open
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(WindowMenu()->Count(), 3);
  QAction* entry = WindowMenu()->Item(2);
  EXPECT_TRUE(finestra(a)->actions().contains(entry));
  EXPECT_TRUE(finestra(b)->actions().contains(entry));
  EXPECT_TRUE(finestra(c)->actions().contains(entry));
  EXPECT_EQ(finestra(a)->actions().size(), 3);
  EXPECT_EQ(finestra(b)->actions().size(), 3);

  // A rename shows in every window as well.
  app_->ChangeNameWindow(*c, QStringLiteral("Nuovo nome"));
  EXPECT_EQ(finestra(a)->actions().at(2)->text(), QStringLiteral("Nuovo nome"));
  EXPECT_EQ(finestra(b)->actions().at(2)->text(), QStringLiteral("Nuovo nome"));
}

TEST_F(MenuBarTest, FileMenuTitleChangeShowsInEveryWindow) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  // Setting the menu item's text changes the first action of both windows' bars, since they hold
  // the same object.
  Item("FileMenu")->SetText(QStringLiteral("Archivio"));
  EXPECT_EQ(a->menuBar()->actions().at(0)->text(), QStringLiteral("Archivio"));
  EXPECT_EQ(b->menuBar()->actions().at(0)->text(), QStringLiteral("Archivio"));
}

}  // namespace
}  // namespace quotavia::testing
