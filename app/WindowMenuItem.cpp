/*
 * A window menu entry that raises its window while that window exists.
 */
#include "app/WindowMenuItem.h"

namespace quotavia {

WindowMenuItem::WindowMenuItem(platform::Window& w) : mWnd(&w) {}

bool WindowMenuItem::Event_Action() {
  if (mWnd) mWnd->BringToFront();
  return false;
}

}  // namespace quotavia
