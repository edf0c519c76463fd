/*
 * Builds the shared menu bar's five menus: Create allocates the bar and runs Constructor, which
 * calls one Untitled method per menu, from File to Help. Each method first appends its top-level
 * menu with NewMenu, then hangs items on it by looking the menu up again by name, so a menu must
 * exist before any AddItem names it. Items come from small tables of name, text and shortcut, and
 * a few take their own item class through AddItem's template argument.
 */
#include "window/MenuBar1.h"

namespace quotavia {
namespace {

// The name is how other code finds the item later, so it must stay unique across the bar.
struct ItemDesc {
  const char* name;
  const char* text;  // "-": a separator
  const char* shortcut;
};

// Top-level menus get an empty shortcut and go at the end of the bar, so the call order in
// Constructor is the menu order.
platform::MenuItem* NewMenu(platform::MenuBar& bar, const char* name, const char* text) {
  auto* menu = new platform::MenuItem;
  menu->SetName(QString::fromLatin1(name));
  menu->SetAutoEnable(true);
  menu->SetText(QString::fromUtf8(text));
  menu->SetKeyboardShortcut(QString());
  bar.Append(menu);
  return menu;
}

// Item defaults to the plain menu item; a different class makes that class's event code run for
// the item.
template <class Item = platform::MenuItem>
void AddItem(platform::MenuBar& bar, const char* menu, const ItemDesc& d) {
  auto* item = new Item;
  item->SetName(QString::fromLatin1(d.name));
  item->SetAutoEnable(true);
  item->SetText(QString::fromUtf8(d.text));
  // A separator takes no shortcut; whether the item counts as one is left to the platform class.
  if (!item->IsSeparator()) item->SetKeyboardShortcut(QString::fromLatin1(d.shortcut));
  bar.Child(QString::fromLatin1(menu))->Append(item);
}

// Items are appended in list order, which becomes their order in the menu.
void AddItems(platform::MenuBar& bar, const char* menu, std::initializer_list<ItemDesc> items) {
  for (const ItemDesc& d : items) AddItem(bar, menu, d);
}

}  // namespace

// The constructor is private and the menus are built only afterwards, in Constructor, so callers
// only ever receive a finished bar.
std::unique_ptr<MenuBar1> MenuBar1::Create() {
  std::unique_ptr<MenuBar1> bar(new MenuBar1);
  bar->Constructor();
  return bar;
}

MenuBar1::MenuBar1() = default;

void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

void MenuBar1::Untitled0() {
  NewMenu(*this, "FileMenu", "File");
  AddItems(*this, "FileMenu",
           {{"FileNuovo", "Nuovo", "Cmd+N"},
            {"FileApri", "Apri...", "Cmd+O"},
            {"FileSalva", "Salva", "Cmd+S"},
            {"FileSalvaconnome", "Salva con nome...", "Cmd+Shift+S"},
            {"FileChiudi", "Chiudi", "Cmd+W"},
            {"UntitledSeparator", "-", ""},
            {"FileStampa", "Stampa...", "Cmd+P"},
            {"UntitledSeparator0", "-", ""}});
  // The quit item is added after the list, with its own class, so it comes last in File, below the
  // second separator.
  AddItem<platform::QuitMenuItem>(*this, "FileMenu", {"FileQuit", "Esci", "Cmd+Q"});
}

void MenuBar1::Untitled1() {
  NewMenu(*this, "EditMenu", "Composizione");
  AddItems(*this, "EditMenu",
           {{"EditUndo", "Annulla", "Cmd+Z"},
            {"UntitledMenu1", "-", ""},
            {"EditCut", "Taglia", "Cmd+X"},
            {"EditCopy", "Copia", "Cmd+C"},
            {"EditPaste", "Incolla", "Cmd+V"},
            {"EditClear", "Cancella", ""},
            {"UntitledMenu0", "-", ""},
            {"EditSelectAll", "Seleziona tutto", "Cmd+A"}});
}

void MenuBar1::Untitled2() {
  NewMenu(*this, "ViewMenu", "Vista");
  // The View menu holds only this item; its class sets the shortcut and replaces this text at each
  // menu update.
  AddItem<ShowToolbarMenuItem>(*this, "ViewMenu", {"ViewShowToolbar", "Barra strumenti", ""});
}

// The Window menu starts empty here.
void MenuBar1::Untitled3() { NewMenu(*this, "WindowMenu", "Finestra"); }

void MenuBar1::Untitled4() {
  NewMenu(*this, "HelpMenu", "Help");
  AddItems(*this, "HelpMenu",
           {{"HelpQuotaviaLeggimi", "Quotavia Leggimi!", ""}, {"UntitledSeparator2", "-", ""}});
  // The info item takes the AppleMenuItem class and sits under Help, after the separator.
  AddItem<platform::AppleMenuItem>(*this, "HelpMenu",
                                   {"ArchivioInfosuQuotavia", "Info su Quotavia", ""});
}

}  // namespace quotavia
