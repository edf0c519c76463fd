#pragma once

// What a calculation window needs of the application object: the table of
// years, the shared menu bar and the window-menu upkeep. The application
// registers itself here at start-up.

#include <QString>

#include "rules/TabArt.h"

namespace platform {
class MenuBar;
class Window;
}  // namespace platform

namespace quotavia {

class AppShell {
 public:
  virtual ~AppShell() = default;
  virtual const TabArt& Table() const = 0;
  virtual platform::MenuBar* SharedMenuBar() = 0;
  virtual void CloseThisWindow(platform::Window& w) = 0;
  virtual void ChangeNameWindow(platform::Window& w, const QString& name) = 0;
};

AppShell& Shell();
AppShell* CurrentShell();  // none before start-up and after the application ends
void SetShell(AppShell* shell);

}  // namespace quotavia
