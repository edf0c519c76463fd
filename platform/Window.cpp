/*
 * Builds the document window on QMainWindow: a fixed-size content widget, a title with Qt's
 * changed mark before it, a close request that asks Event_CancelClose and then runs Event_Close
 * once, menu handlers keyed by item name, and a control registry keyed by name plus index. The
 * current application object is told when a window comes to the front or goes away.
 */
#include "platform/Window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"

namespace platform {
namespace {

void Forget(Window* w) {
  if (Application* app = CurrentApplication()) app->ForgetWindow(w);
}

void ToFront(Window* w) {
  if (Application* app = CurrentApplication()) app->WindowToFront(w);
}

}  // namespace

// A negative index gives the bare name: "Total" with index 2 keys as "Total#2", with index -1 as
// "Total".
QString Window::Key(const QString& name, int index) {
  return index < 0 ? name : name + QLatin1Char('#') + QString::number(index);
}

Window::Window() : content_(new QWidget) {
  // Qt deletes the window after an accepted close, and the destructor then tells the application
  // to forget it.
  setAttribute(Qt::WA_DeleteOnClose);
  setCentralWidget(content_);
}

Window::~Window() { Forget(this); }

void Window::SetTitle(const QString& title) {
  title_ = title;
  // Qt shows the changed mark "*" in place of "[*]", here before the title as
  // Linux desktop programs do. A "[*]" in the title itself gets an invisible
  // word joiner, so that Qt takes it for text (its own escape "[*][*]" is not
  // reliable once the mark stands before it).
  const QString shown = QString(title).replace(QLatin1String("[*]"), QStringLiteral("[*\u2060]"));
  setWindowTitle(QLatin1String("[*]") + shown);
}

void Window::BringToFront() {
  // A window whose close was accepted is never shown again.
  if (closing_) return;
  show();
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  ToFront(this);
}

void Window::closeEvent(QCloseEvent* event) {
  // Once a close is accepted, later close events pass without asking again, so Event_Close runs at
  // most once.
  if (closing_) {
    event->accept();
    return;
  }
  if (Event_CancelClose(quitting_)) {
    event->ignore();
    return;
  }
  closing_ = true;
  Event_Close();
  Forget(this);
  event->accept();
}

void Window::changeEvent(QEvent* event) {
  // Only an activation that leaves this window active, and not closing, moves it to the front and
  // refreshes the menus.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closing_) {
    ToFront(this);
    UpdateMenus();
  }
  QMainWindow::changeEvent(event);
}

void Window::keyPressEvent(QKeyEvent* event) {
  // Return and Enter push the default button only while it is enabled and visible; otherwise Qt
  // handles the key.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ &&
      defaultButton_->isEnabled() && defaultButton_->isVisible()) {
    defaultButton_->Push();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void Window::UseMenuBar(MenuBar* bar) {
  menuBar_ = bar;
  setMenuBar(bar->CreateQMenuBar(this));
}

void Window::SetContentSize(int width, int height) {
  content_->setFixedSize(width, height);
  // SetFixedSize on the window's own layout makes the window follow the content's fixed size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Window::AddMenuHandler(const QString& name, std::function<bool()> handler) {
  handlers_.insert(name, std::move(handler));
}

bool Window::HandleMenu(const QString& name, bool* bound) {
  auto it = handlers_.find(name);
  *bound = it != handlers_.end();
  // With no handler for name, both the result and *bound are false.
  return *bound && (*it)();
}

void Window::Register(QWidget* control, const QString& name, int index) {
  const QString key = Key(name, index);
  Q_ASSERT_X(!registry_.contains(key), "Window::Register",
             qPrintable(QStringLiteral("control registered twice: ") + key));
  if (registry_.contains(key)) return;  // release build: the first one stays
  control->setObjectName(name);
  registry_.insert(key, control);
  controls_.push_back(control);
}

void Window::FinishConstruction() {
  Event_Open();
  BringToFront();
}

Window* FrontWindow() {
  Application* app = CurrentApplication();
  // nullptr when no application object is alive.
  return app ? app->WindowAt(0) : nullptr;
}

}  // namespace platform
