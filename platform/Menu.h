#pragma once

// Menus and items. An item is a QAction; a menu is an item that carries a
// QMenu, and its items are that QMenu's actions, in order. An item shown in
// several menus (the Edit items in the fields' contextual menus) is the same
// QAction in each; the menu that first took it owns it. Items are found by
// name (their objectName) through the menus that show them.

#include <QAction>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

class MenuBar;

class MenuItem : public QAction {
  Q_OBJECT
 public:
  MenuItem();
  ~MenuItem() override;

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }
  QString Text() const;               // "-" for a separator
  void SetText(const QString& text);  // "-" makes a separator
  QString KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(const QString& shortcut);  // "Cmd+N", "option-Cmd-T"
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  bool AutoEnable() const { return autoEnable_; }
  void SetAutoEnable(bool on) { autoEnable_ = on; }
  bool IsSeparator() const { return isSeparator(); }

  int Count() const;
  MenuItem* Item(int i) const;
  MenuItem* Child(const QString& name) const;  // the items of this menu only
  MenuItem* Find(const QString& name);         // this item and every menu below it
  template <class T>
  T* FindAs(const QString& name) {
    return qobject_cast<T*>(Find(name));
  }
  // Shows item at the end of this menu; the first menu to show an item owns it.
  virtual void Append(MenuItem* item);
  // Takes item i out of this menu; an item this menu owns is destroyed.
  virtual void Remove(int i);
  void Close();  // takes the item out of the menu that owns it, for good

  // Makes the item a menu, once; gives its QMenu.
  QMenu* MakeMenu();

  // The item's own Action event: true ends the command here.
  virtual bool Event_Action() { return false; }
  virtual void Event_EnableMenu() {}

 private:
  // The framework text goes through Text() and SetText() only.
  using QAction::setText;
  using QAction::text;

  void Chosen();

  QString shortcut_;
  bool autoEnable_ = false;
  QMenu* menu_ = nullptr;  // owned; none until the item becomes a menu
};

// The application's quit item: choosing it asks every window to close.
class QuitMenuItem : public MenuItem {
  Q_OBJECT
};

// An item of the application menu; shown where it stands in its menu.
class AppleMenuItem : public MenuItem {
  Q_OBJECT
};

// The menus of the bar, shown by a Qt menu bar in each window. Commands
// chosen from any item below the bar, and the showing of its menus, go to
// the hooks that the application installs.
class MenuBar : public MenuItem {
  Q_OBJECT
 public:
  MenuBar();
  ~MenuBar() override;

  // A Qt menu bar showing this bar's menus, for one window.
  QMenuBar* CreateQMenuBar(QWidget* parent);
  // Appends a menu to the bar, and to the Qt menu bars already made.
  void Append(MenuItem* menu) override;
  void Remove(int i) override;

  std::function<void(MenuItem&)> OnCommand;  // an item was chosen
  std::function<void()> OnMenuShown;         // a menu is about to show

  // The bar an item is shown under, through the menus that own it; none for
  // a loose item.
  static MenuBar* Of(const MenuItem& item);

 private:
  QList<QPointer<QMenuBar>> bars_;
};

// Qt key sequence text for a shortcut such as "Cmd+Shift+S" or "option-Cmd-T".
QString ToKeySequence(const QString& shortcut);

}  // namespace platform
