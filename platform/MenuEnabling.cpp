/*
 * Sets every menu item's enabled state in three passes over the bar's tree. Edit commands and
 * auto-enabled items come first, then the front window's enabling event, then each item's own
 * EnableMenu event, so later handlers can override the automatic states.
 */
#include "platform/MenuEnabling.h"

#include <QLineEdit>

#include "platform/Application.h"
#include "platform/CommandRouting.h"
#include "platform/EditCommands.h"
#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {
namespace {

void AutoEnable(MenuItem& item, const QLineEdit* field) {
  // An Edit command's state, when EditCommandEnabled gives one, wins over the AutoEnable flag; an
  // item with neither keeps its state.
  if (std::optional<bool> edit = EditCommandEnabled(item.Name(), field)) {
    item.SetEnabled(*edit);
  } else if (item.AutoEnable()) {
    item.SetEnabled(true);
  }
  for (int i = 0; i < item.Count(); ++i) {
    if (MenuItem* child = item.Item(i)) AutoEnable(*child, field);
  }
}

void EnableEvents(MenuItem& item) {
  item.Event_EnableMenu();
  for (int i = 0; i < item.Count(); ++i) {
    if (MenuItem* child = item.Item(i)) EnableEvents(*child);
  }
}

}  // namespace

void UpdateMenus() {
  Application* app = CurrentApplication();
  MenuBar* bar = app ? app->GetMenuBar() : nullptr;
  if (!bar) return;
  AutoEnable(*bar, CommandField());
  if (Window* front = FrontWindow()) front->RaiseEnableMenuItems();
  EnableEvents(*bar);
}

}  // namespace platform
