/*
 * Builds menus on QAction: an item becomes a menu by creating its own QMenu, and its children are
 * that QMenu's actions. Ownership follows the QObject parent: Append parents an item to the first
 * menu that takes it, and Remove destroys only items it owns. MenuBar is the root item and mirrors
 * its menus into each QMenuBar it made. MenuBar::Of walks parents up to the bar, so chosen
 * commands and opened menus reach its hooks.
 */
#include "platform/Menu.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace platform {

MenuItem::MenuItem() { connect(this, &QAction::triggered, this, &MenuItem::Chosen); }

// menu_ is created without a parent, so the item deletes it itself.
MenuItem::~MenuItem() { delete menu_; }

QString MenuItem::Text() const {
  if (isSeparator()) return QStringLiteral("-");
  // Undoes the doubling SetText applies, so "A&&B" held by Qt reads as "A&B".
  return QString(text()).replace(QLatin1String("&&"), QLatin1String("&"));
}

void MenuItem::SetText(const QString& text) {
  const bool separator = text == QLatin1String("-");
  setSeparator(separator);
  // A separator shows as a plain line, with no text; a lone "&" would
  // become a mnemonic in Qt.
  setText(separator ? QString() : QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
  // A menu's title follows its text, in the escaped form.
  if (menu_) menu_->setTitle(QAction::text());
}

void MenuItem::SetKeyboardShortcut(const QString& shortcut) {
  shortcut_ = shortcut;
  // The text as given is kept for KeyboardShortcut(); Qt gets the translated form, so
  // "option-Cmd-T" becomes "Alt+Ctrl+T".
  setShortcut(QKeySequence(ToKeySequence(shortcut)));
}

int MenuItem::Count() const { return menu_ ? static_cast<int>(menu_->actions().size()) : 0; }

MenuItem* MenuItem::Item(int i) const {
  if (!menu_ || i < 0 || i >= Count()) return nullptr;
  // qobject_cast gives null for an action that is not a MenuItem; callers skip such entries.
  return qobject_cast<MenuItem*>(menu_->actions().at(i));
}

MenuItem* MenuItem::Child(const QString& name) const {
  for (int i = 0; i < Count(); ++i) {
    MenuItem* child = Item(i);
    if (child && child->Name() == name) return child;
  }
  return nullptr;
}

// Depth first, this item before its children, in menu order; an item shown in several menus is
// reached through any of them.
MenuItem* MenuItem::Find(const QString& name) {
  if (Name() == name) return this;
  for (int i = 0; i < Count(); ++i) {
    MenuItem* child = Item(i);
    if (!child) continue;
    if (MenuItem* found = child->Find(name)) return found;
  }
  return nullptr;
}

QMenu* MenuItem::MakeMenu() {
  if (!menu_) {
    menu_ = new QMenu;
    menu_->setTitle(QAction::text());
    // This action stands for the menu wherever it is shown, so that Qt finds
    // the window that a shortcut of the menu's items belongs to.
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, [this] {
      MenuBar* bar = MenuBar::Of(*this);
      if (bar && bar->OnMenuShown) bar->OnMenuShown();
    });
  }
  return menu_;
}

void MenuItem::Append(MenuItem* item) {
  MakeMenu()->addAction(item);
  // Only the first menu to take a parentless item becomes its owner; later menus show it without
  // owning it.
  if (!item->parent()) item->setParent(this);
}

void MenuItem::Remove(int i) {
  MenuItem* child = Item(i);
  if (!child) return;
  menu_->removeAction(child);
  // Only an owned item is destroyed, once control returns to the event loop; one owned elsewhere
  // just leaves this menu.
  if (child->parent() == this) child->deleteLater();
}

void MenuItem::Close() {
  // The owner is the QObject parent, so a loose item, or one whose parent is not a MenuItem, is
  // left where it is.
  auto* owner = qobject_cast<MenuItem*>(parent());
  if (!owner || !owner->menu_) return;
  const int i = static_cast<int>(owner->menu_->actions().indexOf(this));
  if (i >= 0) owner->Remove(i);
}

// A command goes to the bar's OnCommand when the item lies under a bar that set it; otherwise to
// the item's own Event_Action, whose result is ignored here.
void MenuItem::Chosen() {
  MenuBar* bar = MenuBar::Of(*this);
  if (bar && bar->OnCommand) {
    bar->OnCommand(*this);
  } else {
    Event_Action();
  }
}

MenuBar::MenuBar() { MakeMenu(); }

MenuBar::~MenuBar() = default;

QMenuBar* MenuBar::CreateQMenuBar(QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  // Drawn inside its window rather than handed to a system-wide menu bar, so each window shows its
  // own.
  bar->setNativeMenuBar(false);
  for (int i = 0; i < Count(); ++i) bar->addAction(Item(i));
  // QPointer entries of QMenuBars already destroyed have turned null and are dropped before use.
  bars_.removeAll(nullptr);
  bars_.push_back(bar);
  return bar;
}

void MenuBar::Append(MenuItem* menu) {
  menu->MakeMenu();  // a menu of the bar, even while it has no items
  MenuItem::Append(menu);
  bars_.removeAll(nullptr);
  for (QMenuBar* bar : std::as_const(bars_)) bar->addAction(menu);
}

void MenuBar::Remove(int i) {
  if (MenuItem* menu = Item(i)) {
    bars_.removeAll(nullptr);
    // Taken out of every window's bar before MenuItem::Remove may schedule it for deletion.
    for (QMenuBar* bar : std::as_const(bars_)) bar->removeAction(menu);
  }
  MenuItem::Remove(i);
}

MenuBar* MenuBar::Of(const MenuItem& item) {
  for (const QObject* o = &item; o; o = o->parent()) {
    // The walk runs over const parents; the bar returned is that same object.
    if (auto* bar = qobject_cast<const MenuBar*>(o)) return const_cast<MenuBar*>(bar);
  }
  return nullptr;
}

QString ToKeySequence(const QString& shortcut) {
  // "+" and "-" join the parts, except as the last character, where they
  // are the key itself ("Cmd++", "Cmd-+").
  QStringList keys;
  auto add = [&keys](QStringView part) {
    part = part.trimmed();
    if (part.isEmpty()) return;
    if (part.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0) {
      keys << QStringLiteral("Ctrl");
    } else if (part.compare(QLatin1String("option"), Qt::CaseInsensitive) == 0) {
      keys << QStringLiteral("Alt");
    } else {
      keys << part.toString();
    }
  };
  const QStringView text(shortcut);
  qsizetype start = 0;
  // i + 1 < size keeps the last character out of the split, so "Cmd++" gives "Cmd" and "+", hence
  // "Ctrl++"; an empty part between two joiners is skipped.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
      add(text.sliced(start, i - start));
      start = i + 1;
    }
  }
  add(text.sliced(start));
  return keys.join(QLatin1Char('+'));
}

}  // namespace platform
