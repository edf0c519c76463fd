#pragma once

// The road of a chosen menu command: the item's own Action event, the quit
// item's quitting, the front window's handler of the item's name, then the
// application's, and last the Edit commands on the text field concerned.

#include <QPointer>
#include <QString>
#include <initializer_list>
#include <type_traits>
#include <utility>

class QLineEdit;

namespace platform {

class MenuItem;

// Runs the command of a chosen item.
void Dispatch(MenuItem& item);

// A menu command by name: the front window's handler of the name, then,
// when that returns false or there is none, the application's. True: a
// handler was bound.
bool RouteCommand(const QString& name);

// Binds menu handlers by item name to member functions of owner, an
// application or a window: each item's command calls (owner.*handler)().
template <class Owner>
void AddMenuHandlers(
    Owner& owner,
    std::initializer_list<std::pair<const char*, bool (std::type_identity_t<Owner>::*)()>>
        handlers) {
  for (const auto& [name, handler] : handlers)
    owner.AddMenuHandler(QString::fromLatin1(name), [&owner, h = handler] { return (owner.*h)(); });
}

// The field the Edit commands act on: the one whose contextual menu is
// open, otherwise the one that has the focus.
QLineEdit* CommandField();

// While a field's contextual menu is open, the Edit commands act on that
// field, whether or not its window is active.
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
