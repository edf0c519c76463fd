#pragma once

// The one menu bar, shared by the application and every window.

#include "platform/Menu.h"

namespace quotavia {

// The View menu's item that shows or hides the front window's toolbar.
class ShowToolbarMenuItem : public platform::MenuItem {};

class MenuBar1 : public platform::MenuBar {
 public:
  // The single instance, built on first use.
  static MenuBar1* Instance();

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
