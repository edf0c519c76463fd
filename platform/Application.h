#pragma once

// The application object: its Open, NewDocument and OpenDocument events,
// the menu handlers bound by item name, the event loop and quitting.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

class Dialogs;
class MenuBar;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  MenuBar* GetMenuBar() const { return menuBar_; }
  void SetMenuBar(MenuBar* bar) { menuBar_ = bar; }

  // Menu handlers bound by item name: true ends the command.
  void AddMenuHandler(const QString& name, std::function<bool()> handler);
  bool HandleMenu(const QString& name, bool* bound);

  // Raises Open, then OpenDocument for each document given or else
  // NewDocument.
  void Start(const QStringList& documents);
  // Start, then the event loop until the program quits.
  int Run(const QStringList& documents);

  // Asks every window to close, front to back; stops at the first that
  // refuses. When all have closed, the program ends.
  void Quit();

  static QString ShortVersion();

  // The program's dialogs (Qt's own), owned here so that nothing of ours
  // outlives the application object; reached through platform::MsgBox and
  // the other functions of Dialogs.h.
  Dialogs& GetDialogs() const { return *dialogs_; }

 protected:
  virtual void Event_Open() {}
  virtual void Event_NewDocument() {}
  virtual void Event_OpenDocument(const QString& path) { (void)path; }

 private:
  MenuBar* menuBar_ = nullptr;
  QHash<QString, std::function<bool()>> handlers_;
  std::unique_ptr<Dialogs> dialogs_;
};

Application* CurrentApplication();
void RegisterApplication(Application* app);

// A menu command: the front window's handler of the name, then, when that
// returns false or there is none, the application's. True: it was handled.
bool RouteCommand(const QString& name);

}  // namespace platform
