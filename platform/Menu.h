#pragma once

// Menus and items, one shared model. Every window's Qt menu bar shows the
// same QAction objects, so a change made anywhere shows in every window.
// Items are found by name; commands go through Dispatch().

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

class MenuItem : public QObject {
  Q_OBJECT
 public:
  MenuItem();
  ~MenuItem() override;

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }
  QString Text() const { return text_; }
  void SetText(const QString& text);  // "-" makes a separator
  QString KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(const QString& shortcut);  // "Cmd+N", "option-Cmd-T"
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool AutoEnable() const { return autoEnable_; }
  void SetAutoEnable(bool on) { autoEnable_ = on; }
  bool IsSeparator() const { return text_ == QLatin1String("-"); }

  int Count() const { return static_cast<int>(children_.size()); }
  MenuItem* Item(int i) const;
  MenuItem* Child(const QString& name) const;  // direct children only
  MenuItem* Find(const QString& name);         // this item and everything below it
  template <class T>
  T* FindAs(const QString& name) {
    return dynamic_cast<T*>(Find(name));
  }
  virtual void Append(MenuItem* item);
  void Remove(int i);  // the item is destroyed unless another menu owns it
  void Close();        // takes the item out of the menu that owns it, for good

  QAction* Action() const { return action_; }
  QMenu* Menu();  // makes the item a menu on first use

  // The item's own Action event: true ends the command here.
  virtual bool Event_Action() { return false; }
  virtual void Event_EnableMenu() {}

 protected:
  void Adopt(MenuItem* item);

 private:
  void Detach(MenuItem* child);

  QString text_;
  QString shortcut_;
  bool autoEnable_ = false;
  QAction* action_ = nullptr;
  QMenu* menu_ = nullptr;
  QList<MenuItem*> children_;
  MenuItem* owner_ = nullptr;  // the menu that destroys this item
  QList<MenuItem*> shownIn_;   // every menu that lists this item, the owner included
};

// The application's quit item: asks every window to close.
class QuitMenuItem : public MenuItem {
 public:
  bool Event_Action() override;
};

// An item of the application menu; shown where it stands in its menu.
class AppleMenuItem : public MenuItem {};

class MenuBar : public MenuItem {
 public:
  // A Qt menu bar showing this model's menus, for one window.
  QMenuBar* CreateQMenuBar(QWidget* parent);
  // Appends a menu to the bar, and to the Qt menu bars already made.
  void Append(MenuItem* menu) override;

 private:
  QList<QPointer<QMenuBar>> bars_;
};

// Qt key sequence text for a shortcut such as "Cmd+Shift+S" or "option-Cmd-T".
QString ToKeySequence(const QString& shortcut);

// Runs a chosen item's command: its own Action event, then the front
// window's handler of its name, then the application's, then the text
// fields' own Edit commands.
void Dispatch(MenuItem* item);

// Works out the enabled state of every item before menus are shown.
void UpdateMenus();

// While a field's contextual menu is open, the Edit commands act on that
// field; otherwise on the field that has the focus.
class ContextField {
 public:
  explicit ContextField(QLineEdit* field);
  ~ContextField();
  ContextField(const ContextField&) = delete;
  ContextField& operator=(const ContextField&) = delete;

 private:
  QPointer<QLineEdit> previous_;
};

}  // namespace platform
