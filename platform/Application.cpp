#include "platform/Application.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {
namespace {

Application*& Current() {
  static Application* app = nullptr;
  return app;
}

}  // namespace

Application::Application() : dialogs_(std::make_unique<QtDialogs>()) {}

Application::~Application() {
  if (Current() == this) Current() = nullptr;
}

void Application::AddMenuHandler(const QString& name, std::function<bool()> handler) {
  handlers_.insert(name, std::move(handler));
}

bool Application::HandleMenu(const QString& name, bool* bound) {
  auto it = handlers_.find(name);
  *bound = it != handlers_.end();
  return *bound && (*it)();
}

void Application::Start(const QStringList& documents) {
  Event_Open();
  if (documents.isEmpty()) {
    Event_NewDocument();
  } else {
    for (const QString& path : documents) Event_OpenDocument(path);
  }
  UpdateMenus();
}

int Application::Run(const QStringList& documents) {
  Start(documents);
  if (WindowCount() == 0) return 0;
  return QApplication::exec();
}

void Application::Quit() {
  std::vector<QPointer<Window>> windows;
  for (int i = 0; i < WindowCount(); ++i) windows.emplace_back(WindowAt(i));
  for (const QPointer<Window>& w : windows) {
    if (!w || w->IsClosing()) continue;
    w->SetQuitting(true);
    w->Close();
    if (w && !w->IsClosing()) {
      w->SetQuitting(false);
      return;  // this window refused
    }
  }
  QApplication::quit();
}

QString Application::ShortVersion() { return QApplication::applicationVersion(); }

Application* CurrentApplication() { return Current(); }
void RegisterApplication(Application* app) { Current() = app; }

bool RouteCommand(const QString& name) {
  bool bound = false;
  if (Window* front = FrontWindow()) {
    if (front->HandleMenu(name, &bound)) return true;
  }
  const bool windowBound = bound;
  Application* app = CurrentApplication();
  if (app && app->HandleMenu(name, &bound)) return true;
  return windowBound || bound;
}

}  // namespace platform
