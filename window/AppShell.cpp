#include "window/AppShell.h"

#include <cassert>

namespace quotavia {
namespace {
AppShell* g_shell = nullptr;
}

AppShell* CurrentShell() { return g_shell; }

AppShell& Shell() {
  assert(g_shell && "the application registers itself before any window is made");
  return *g_shell;
}

void SetShell(AppShell* shell) { g_shell = shell; }

}  // namespace quotavia
