/*
 * Carries a chosen menu command along its road and picks the text field that the Edit commands act
 * on. Dispatch tries each stop in turn. CommandField prefers the field that ContextField registers
 * while a contextual menu is open, and otherwise takes the focused field.
 */
#include "platform/CommandRouting.h"

#include <QApplication>
#include <QLineEdit>

#include "platform/Application.h"
#include "platform/EditCommands.h"
#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {

void Dispatch(MenuItem& item) {
  const QString name = item.Name();
  if (item.Event_Action()) return;
  if (qobject_cast<QuitMenuItem*>(&item)) {
    if (Application* app = CurrentApplication()) app->Quit();
    return;
  }
  if (name.isEmpty() || RouteCommand(name)) return;
  RunEditCommand(name, CommandField());
}

bool RouteCommand(const QString& name) {
  bool bound = false;
  if (Window* front = FrontWindow()) {
    if (front->HandleMenu(name, &bound)) return true;
  }
  // The window's binding is saved because the application's HandleMenu overwrites bound. A name
  // bound only by the window, whose handler returned false, still counts as routed, so no Edit
  // command runs for it.
  const bool windowBound = bound;
  Application* app = CurrentApplication();
  if (app && app->HandleMenu(name, &bound)) return true;
  return windowBound || bound;
}

QLineEdit* CommandField() {
  if (Application* app = CurrentApplication()) {
    if (QLineEdit* field = app->ContextMenuField()) return field;
  }
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

ContextField::ContextField(QLineEdit* field) {
  if (Application* app = CurrentApplication()) {
    // The previous field comes back in the destructor, so these scopes may nest.
    previous_ = app->ContextMenuField();
    app->SetContextMenuField(field);
  }
}

ContextField::~ContextField() {
  if (Application* app = CurrentApplication()) app->SetContextMenuField(previous_);
}

}  // namespace platform
