#include "platform/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cassert>

#include "platform/CommandRouting.h"
#include "platform/Dialogs.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"
#include "platform/Window.h"

namespace platform {
namespace {

// Where the application object registers itself while it lives.
Application* g_current = nullptr;

// Works out the menus' enabling before a key combination can reach a menu
// item's shortcut: Qt asks the focused widget whether it overrides the
// combination before it looks up the shortcuts.
class ShortcutWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && !updating_) {
      const auto* key = static_cast<QKeyEvent*>(event);
      constexpr Qt::KeyboardModifiers kCommand =
          Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
      if (key->modifiers() & kCommand) {
        updating_ = true;
        UpdateMenus();
        updating_ = false;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool updating_ = false;
};

}  // namespace

Application::Application()
    : dialogs_(std::make_unique<QtDialogs>()), handOverTurn_(std::make_unique<QTimer>()) {
  assert(!g_current && "one application object at a time");
  g_current = this;
  handOverTurn_->setSingleShot(true);
  QObject::connect(handOverTurn_.get(), &QTimer::timeout, [this] { OpenHandedOver(); });
  if (QCoreApplication* qapp = QCoreApplication::instance()) {
    shortcutWatch_ = std::make_unique<ShortcutWatch>();
    qapp->installEventFilter(shortcutWatch_.get());
  }
}

Application::~Application() {
  while (!windows_.empty()) delete windows_.front();  // each window forgets itself
  menuBar_.reset();
  if (g_current == this) g_current = nullptr;
}

void Application::SetMenuBar(std::unique_ptr<MenuBar> bar) {
  menuBar_ = std::move(bar);
  if (!menuBar_) return;
  menuBar_->OnCommand = [](MenuItem& item) {
    Dispatch(item);
    UpdateMenus();
  };
  menuBar_->OnMenuShown = [] { UpdateMenus(); };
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

int Application::Run(const QStringList& documents, const std::function<void()>& ending) {
  Start(documents);
  int result = 0;
  for (;;) {
    // Those handed over while the start's messages were up, or at the end.
    while (!handedOver_.empty()) OpenFirstHandedOver();
    if (WindowCount() > 0) result = QApplication::exec();
    if (!ending) return result;
    ending();
    if (handedOver_.empty() && WindowCount() == 0) return result;
  }
}

void Application::HandOver(const QStringList& documents) {
  if (documents.isEmpty()) {
    handedOver_.emplace_back();
  } else {
    handedOver_.insert(handedOver_.end(), documents.begin(), documents.end());
  }
  OpenHandedOver();
}

void Application::OpenHandedOver() {
  // A document that shows a message box opens the next only once it is done.
  if (handedOver_.empty() || openingHandedOver_) return;
  if (QApplication::activeModalWidget()) {
    handOverTurn_->start(kDialogWaitMs);
    return;
  }
  OpenFirstHandedOver();
  // The next on the next turn of the event loop: later starts are answered
  // in between.
  if (!handedOver_.empty() && !handOverTurn_->isActive()) handOverTurn_->start(0);
}

void Application::OpenFirstHandedOver() {
  const std::optional<QString> path = handedOver_.front();
  handedOver_.pop_front();
  openingHandedOver_ = true;
  if (path) {
    Event_OpenDocument(*path);
  } else if (Window* front = FrontWindow()) {
    front->BringToFront();
  } else {
    Event_NewDocument();
  }
  openingHandedOver_ = false;
  UpdateMenus();
}

void Application::Quit() {
  std::vector<QPointer<Window>> windows(windows_.begin(), windows_.end());
  for (const QPointer<Window>& w : windows) {
    if (!w || w->IsClosing()) continue;
    w->SetQuitting(true);
    w->close();
    if (w && !w->IsClosing()) {
      w->SetQuitting(false);
      return;  // this window refused
    }
  }
  QApplication::quit();
}

QString Application::ShortVersion() { return QApplication::applicationVersion(); }

Window* Application::WindowAt(int i) const {
  return i >= 0 && i < WindowCount() ? windows_[static_cast<std::size_t>(i)] : nullptr;
}

void Application::WindowToFront(Window* w) {
  ForgetWindow(w);
  windows_.insert(windows_.begin(), w);
}

void Application::ForgetWindow(Window* w) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
}

QLineEdit* Application::ContextMenuField() const {
  return qobject_cast<QLineEdit*>(contextMenuField_.data());
}

void Application::SetContextMenuField(QLineEdit* field) { contextMenuField_ = field; }

Application* CurrentApplication() { return g_current; }

}  // namespace platform
