#pragma once

// The one menu bar, shared by the application and every window; the
// application object owns it.

#include <memory>

#include "platform/Menu.h"
#include "window/ShowToolbarMenuItem.h"

namespace quotavia {

class MenuBar1 : public platform::MenuBar {
  Q_OBJECT
 public:
  // A new menu bar with all its menus built, for the application to own.
  static std::unique_ptr<MenuBar1> Create();

 private:
  MenuBar1();
  void Constructor();
  void Untitled0();  // File
  void Untitled1();  // Edit
  void Untitled2();  // View
  void Untitled3();  // Window
  void Untitled4();  // Help
};

}  // namespace quotavia
