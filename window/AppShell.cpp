/*
 * Looks up the running application object as an AppShell; CurrentShell may return null, while
 * Shell asserts one exists.
 */
#include "window/AppShell.h"

#include <cassert>

#include "platform/Application.h"

namespace quotavia {

AppShell* CurrentShell() { return dynamic_cast<AppShell*>(platform::CurrentApplication()); }

AppShell& Shell() {
  AppShell* shell = CurrentShell();
  assert(shell && "the application object exists before any window is made");
  return *shell;
}

}  // namespace quotavia
