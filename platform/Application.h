#pragma once

// The application object: its Open, NewDocument and OpenDocument events,
// the menu handlers bound by item name, the event loop and quitting. It
// owns the program's state: the menu bar, the list of open windows and the
// handlers. There is at most one at a time; it registers itself while it
// lives.

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QObject;
class QTimer;

namespace platform {

class Dialogs;
class MenuBar;
class Window;

class Application {
 public:
  Application();
  // Deletes the windows still open and the menu bar.
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  MenuBar* GetMenuBar() const { return menuBar_.get(); }
  // Takes the menu bar; its commands and menu updates go through the
  // command routing and the menu enabling from now on.
  void SetMenuBar(std::unique_ptr<MenuBar> bar);

  // Menu handlers bound by item name: true ends the command.
  void AddMenuHandler(const QString& name, std::function<bool()> handler);
  bool HandleMenu(const QString& name, bool* bound);

  // Raises Open, then OpenDocument for each document given or else
  // NewDocument.
  void Start(const QStringList& documents);
  // Start, then the event loop until the program quits. A start whose every
  // document was refused ends here, its messages dismissed. Each time the
  // loop ends, ending is called first: documents it hands over (HandOver)
  // open, and their windows keep the program running.
  int Run(const QStringList& documents, const std::function<void()>& ending = {});

  // The documents of a later start of the program: OpenDocument for each,
  // in order; with none, the front window comes forward (NewDocument when
  // there is none). They open one per turn of the event loop, the first at
  // once, and while a modal dialog is up they wait until it has closed.
  void HandOver(const QStringList& documents);
  // Whether documents handed over still wait to open.
  bool HandingOver() const { return !handedOver_.empty(); }

  // Asks every window to close, front to back; stops at the first that
  // refuses. When all have closed, the program ends.
  void Quit();

  static QString ShortVersion();

  // The program's dialogs (Qt's own), owned here so that nothing of ours
  // outlives the application object; reached through platform::MsgBox and
  // the other functions of Dialogs.h.
  Dialogs& GetDialogs() const { return *dialogs_; }

  // The open windows, front to back.
  int WindowCount() const { return static_cast<int>(windows_.size()); }
  Window* WindowAt(int i) const;
  // Kept by the windows as they come to the front and close.
  void WindowToFront(Window* w);
  void ForgetWindow(Window* w);

  // What stands in for the system-version query while a test runs.
  using SystemQuery = std::function<bool(const QString&, std::int32_t*)>;
  const SystemQuery& GestaltOverride() const { return gestalt_; }
  void SetGestaltOverride(SystemQuery query) { gestalt_ = std::move(query); }

  // Pictures of the resources folder that loaded, by name: kept while the
  // application lives, so none outlives Qt's own objects.
  QHash<QString, QPixmap>& Pictures() { return pictures_; }

  // The field whose contextual menu is open, if any.
  QLineEdit* ContextMenuField() const;
  void SetContextMenuField(QLineEdit* field);

 protected:
  virtual void Event_Open() {}
  virtual void Event_NewDocument() {}
  virtual void Event_OpenDocument(const QString& path) { (void)path; }

 private:
  std::unique_ptr<MenuBar> menuBar_;
  QHash<QString, std::function<bool()>> handlers_;
  std::unique_ptr<Dialogs> dialogs_;
  std::vector<Window*> windows_;        // front first
  QPointer<QObject> contextMenuField_;  // a QLineEdit
  SystemQuery gestalt_;
  QHash<QString, QPixmap> pictures_;
  std::unique_ptr<QObject> shortcutWatch_;  // menu update before a shortcut acts

  // Opens the first document handed over unless a modal dialog is up, and
  // the next on a later turn.
  void OpenHandedOver();
  // An empty path brings the front window forward.
  void OpenFirstHandedOver();
  // Documents waiting to open; none stands for a start without documents.
  std::deque<std::optional<QString>> handedOver_;
  bool openingHandedOver_ = false;
  static constexpr int kDialogWaitMs = 50;  // how often to check whether the dialog has gone
  std::unique_ptr<QTimer> handOverTurn_;    // the next turn of the hand-over
};

// The application object alive now; none before it is made and after it ends.
// The one road to it for code that has no owner to ask: the free functions
// of the dialogs, menus, windows, resources and system queries. Anything
// that is given the application object, a window its shell, asks that.
Application* CurrentApplication();

}  // namespace platform
