#pragma once

// The View menu's item that shows or hides the front window's toolbar. At
// every menu update it takes its shortcut, its enabled state and its text
// from that window's toolbar, through the system's window-toolbar functions;
// where the system lacks them the item stays disabled.

#include "platform/Menu.h"

namespace platform {
class Window;
}

namespace quotavia {

class ShowToolbarMenuItem : public platform::MenuItem {
  Q_OBJECT
 public:
  static constexpr const char* kShortcut = "option-Cmd-T";
  static constexpr const char* kText = "Barra strumenti";  // no window open
  static constexpr const char* kHideText = "Nascondi la barra strumenti";
  static constexpr const char* kShowText = "Mostra la barra strumenti";

  void Event_EnableMenu() override;
  // Shows the front window's toolbar when hidden, hides it when shown; false
  // when there is no window or the system cannot do it.
  bool Event_Action() override;

 private:
  bool HasToolbar(platform::Window* w);
};

// The item "ViewShowToolbar" of the application's menu bar; none while no
// application object lives.
ShowToolbarMenuItem* ViewShowToolbar();

}  // namespace quotavia
