#include "platform/Menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <utility>

#include "platform/Application.h"
#include "platform/Window.h"

namespace platform {
namespace {

QPointer<QLineEdit>& ContextTarget() {
  static QPointer<QLineEdit> field;
  return field;
}

QLineEdit* FocusedField() {
  if (QLineEdit* field = ContextTarget()) return field;
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The text fields carry out the Edit menu's commands themselves.
bool EditCommand(const QString& name) {
  QLineEdit* field = FocusedField();
  if (!field) return false;
  // QLineEdit's own slots change a read-only field too.
  const bool changes = name == QLatin1String("EditUndo") || name == QLatin1String("EditCut") ||
                       name == QLatin1String("EditPaste") || name == QLatin1String("EditClear");
  if (changes && field->isReadOnly()) return true;
  if (name == QLatin1String("EditUndo")) {
    field->undo();
  } else if (name == QLatin1String("EditCut")) {
    field->cut();
  } else if (name == QLatin1String("EditCopy")) {
    field->copy();
  } else if (name == QLatin1String("EditPaste")) {
    field->paste();
  } else if (name == QLatin1String("EditClear")) {
    field->del();
  } else if (name == QLatin1String("EditSelectAll")) {
    field->selectAll();
  } else {
    return false;
  }
  return true;
}

// Enabled state of an Edit command for the field that has the focus.
bool EditEnabled(const QString& name, bool* known) {
  *known = true;
  QLineEdit* f = FocusedField();
  bool editable = f && !f->isReadOnly();
  if (name == QLatin1String("EditUndo")) return editable && f->isUndoAvailable();
  if (name == QLatin1String("EditCut") || name == QLatin1String("EditClear")) {
    return editable && f->hasSelectedText();
  }
  if (name == QLatin1String("EditCopy")) return f && f->hasSelectedText();
  if (name == QLatin1String("EditPaste")) {
    return editable && !QApplication::clipboard()->text().isEmpty();
  }
  if (name == QLatin1String("EditSelectAll")) return f && !f->text().isEmpty();
  *known = false;
  return true;
}

void UpdateTree(MenuItem* item) {
  bool known = false;
  bool edit = EditEnabled(item->Name(), &known);
  if (known) {
    item->SetEnabled(edit);
  } else if (item->AutoEnable()) {
    item->SetEnabled(true);
  }
  for (int i = 0; i < item->Count(); ++i) UpdateTree(item->Item(i));
}

void EnableEvents(MenuItem* item) {
  item->Event_EnableMenu();
  for (int i = 0; i < item->Count(); ++i) EnableEvents(item->Item(i));
}

}  // namespace

MenuItem::MenuItem() : action_(new QAction(this)) {
  QObject::connect(action_, &QAction::triggered, this, [this] { Dispatch(this); });
}

MenuItem::~MenuItem() {
  // Leave every menu that still lists this item (one that borrowed it).
  for (MenuItem* menu : std::as_const(shownIn_)) menu->children_.removeAll(this);
  const QList<MenuItem*> children = std::exchange(children_, {});
  QList<MenuItem*> owned;
  for (MenuItem* child : children) {
    child->shownIn_.removeAll(this);
    if (child->owner_ == this && !owned.contains(child)) owned.push_back(child);
  }
  for (MenuItem* child : owned) {
    child->owner_ = nullptr;
    delete child;
  }
  delete menu_;
}

void MenuItem::SetText(const QString& text) {
  text_ = text;
  action_->setSeparator(IsSeparator());
  // A lone "&" would become a mnemonic in Qt.
  action_->setText(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
  if (menu_) menu_->setTitle(action_->text());
}

void MenuItem::SetKeyboardShortcut(const QString& shortcut) {
  shortcut_ = shortcut;
  action_->setShortcut(QKeySequence(ToKeySequence(shortcut)));
}

bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

MenuItem* MenuItem::Item(int i) const {
  return i >= 0 && i < children_.size() ? children_[i] : nullptr;
}

MenuItem* MenuItem::Child(const QString& name) const {
  for (MenuItem* child : children_) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

MenuItem* MenuItem::Find(const QString& name) {
  if (Name() == name) return this;
  for (MenuItem* child : children_) {
    if (MenuItem* found = child->Find(name)) return found;
  }
  return nullptr;
}

QMenu* MenuItem::Menu() {
  if (!menu_) {
    // The QMenu's own action stands for the item from now on, so that Qt
    // finds the menu bar of the window a shortcut belongs to.
    menu_ = new QMenu;
    QAction* old = action_;
    action_ = menu_->menuAction();
    action_->setText(old->text());
    action_->setEnabled(old->isEnabled());
    // A menu that already shows the item shows it as a submenu from now on.
    for (QObject* shown : old->associatedObjects()) {
      if (auto* widget = qobject_cast<QWidget*>(shown)) widget->insertAction(old, action_);
    }
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [] { UpdateMenus(); });
    delete old;
  }
  return menu_;
}

void MenuItem::Adopt(MenuItem* item) {
  children_.push_back(item);
  item->shownIn_.push_back(this);
  if (!item->owner_) {
    item->owner_ = this;
    item->setParent(this);
  }
}

void MenuItem::Append(MenuItem* item) {
  Adopt(item);
  Menu()->addAction(item->Action());
}

void MenuItem::Detach(MenuItem* child) {
  children_.removeOne(child);
  child->shownIn_.removeOne(this);
  if (menu_) menu_->removeAction(child->Action());
}

void MenuItem::Remove(int i) {
  MenuItem* child = Item(i);
  if (!child) return;
  Detach(child);
  if (child->owner_ == this) {
    child->owner_ = nullptr;
    child->deleteLater();
  }
}

void MenuItem::Close() {
  if (owner_) owner_->Remove(owner_->children_.indexOf(this));
}

bool QuitMenuItem::Event_Action() {
  if (Application* app = CurrentApplication()) app->Quit();
  return true;
}

QMenuBar* MenuBar::CreateQMenuBar(QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  bar->setNativeMenuBar(false);
  for (int i = 0; i < Count(); ++i) bar->addAction(Item(i)->Action());
  bars_.removeAll(nullptr);
  bars_.push_back(bar);
  return bar;
}

void MenuBar::Append(MenuItem* menu) {
  menu->Menu();  // a menu of the bar, even while it has no items
  Adopt(menu);
  bars_.removeAll(nullptr);
  for (QMenuBar* bar : bars_) bar->addAction(menu->Action());
}

QString ToKeySequence(const QString& shortcut) {
  QStringList keys;
  for (const QString& part : shortcut.split(QRegularExpression("[+-](?=.)"), Qt::SkipEmptyParts)) {
    QString p = part.trimmed();
    if (p.compare("Cmd", Qt::CaseInsensitive) == 0) {
      keys << "Ctrl";
    } else if (p.compare("option", Qt::CaseInsensitive) == 0) {
      keys << "Alt";
    } else {
      keys << p;
    }
  }
  return keys.join(QLatin1Char('+'));
}

void Dispatch(MenuItem* item) {
  const QString name = item->Name();
  if (!item->Event_Action() && !name.isEmpty() && !RouteCommand(name)) EditCommand(name);
  UpdateMenus();
}

ContextField::ContextField(QLineEdit* field) : previous_(ContextTarget()) {
  ContextTarget() = field;
}

ContextField::~ContextField() { ContextTarget() = previous_; }

void UpdateMenus() {
  Application* app = CurrentApplication();
  MenuBar* bar = app ? app->GetMenuBar() : nullptr;
  if (!bar) return;
  UpdateTree(bar);
  if (Window* front = FrontWindow()) front->RaiseEnableMenuItems();
  EnableEvents(bar);
}

}  // namespace platform
