#pragma once

// A document window: title, changed flag, the close request with its
// CancelClose and Close events, menu handlers bound by item name, and a
// registry of its controls by name and index.

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

class MenuBar;
class PushButton;

class Window : public QMainWindow {
  Q_OBJECT
 public:
  Window();
  ~Window() override;

  QString Title() const { return title_; }
  void SetTitle(const QString& title);
  bool ContentsChanged() const { return isWindowModified(); }
  void SetContentsChanged(bool changed) { setWindowModified(changed); }

  // Shows the window and brings it to the front. The close request is Qt's
  // close(): CancelClose may refuse it; nothing happens while one runs.
  void BringToFront();
  bool IsClosing() const { return closing_; }

  MenuBar* GetMenuBar() const { return menuBar_; }
  void UseMenuBar(MenuBar* bar);  // the application's bar, shown in this window

  // Content area of a fixed size, below the menu bar and the toolbar.
  QWidget* Content() const { return content_; }
  void SetContentSize(int width, int height);
  void SetDefaultButton(PushButton* button) { defaultButton_ = button; }

  // Menu handlers bound by item name: true ends the command.
  void AddMenuHandler(const QString& name, std::function<bool()> handler);
  // Runs the handler bound to name; *bound tells whether there was one.
  bool HandleMenu(const QString& name, bool* bound);

  // Control registry, filled as the controls are created. Each name (and
  // index) is registered once; a second registration is a programming error.
  void Register(QWidget* control, const QString& name, int index = -1);
  // The control of that name and index when it is a T, else nullptr.
  template <class T = QWidget>
  T* FindControl(const QString& name, int index = -1) const {
    return qobject_cast<T*>(registry_.value(Key(name, index)));
  }
  const std::vector<QWidget*>& Controls() const { return controls_; }

  void RaiseEnableMenuItems() { Event_EnableMenuItems(); }
  bool Quitting() const { return quitting_; }
  void SetQuitting(bool quitting) { quitting_ = quitting; }

 protected:
  virtual void Event_Open() {}
  virtual bool Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    return false;
  }
  virtual void Event_Close() {}
  virtual void Event_EnableMenuItems() {}

  // The most derived constructor calls this last: raises Open, shows the window.
  void FinishConstruction();

  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // No menu of the window's bars on a right click: the toolbar is shown and
  // hidden only by the program's own command.
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  static QString Key(const QString& name, int index);

  QString title_;
  bool closing_ = false;
  bool quitting_ = false;
  MenuBar* menuBar_ = nullptr;
  QWidget* content_ = nullptr;
  PushButton* defaultButton_ = nullptr;
  QHash<QString, std::function<bool()>> handlers_;
  QHash<QString, QWidget*> registry_;
  std::vector<QWidget*> controls_;
};

// The front window of the application alive now, for the dialogs, the menu
// enabling and the command routing, which have no owner to ask; elsewhere
// the application object lists its windows.
Window* FrontWindow();

}  // namespace platform
