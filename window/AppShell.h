#pragma once

// What a calculation window needs of the application object: the table of
// years, the shared menu bar, new numbered windows, the window-menu upkeep,
// the open windows and the flag of a document refused for its year. The
// application object implements it and hands itself to each window it makes.

#include <QString>

#include "rules/TabArt.h"

namespace platform {
class MenuBar;
class Window;
}  // namespace platform

namespace quotavia {

class Window1;

class AppShell {
 public:
  virtual ~AppShell() = default;
  virtual const TabArt& Table() const = 0;
  virtual platform::MenuBar* SharedMenuBar() = 0;
  // The "Nuovo" road: a new, empty calculation window titled with the
  // window counter, the counter advanced, and the window listed in the
  // window menu.
  virtual Window1* NewNumberedWindow() = 0;
  // A window opened for a document whose load went through: the window
  // counter advanced and the window listed in the window menu.
  virtual void CountAndListWindow(platform::Window& w) = 0;
  virtual void CloseThisWindow(platform::Window& w) = 0;
  virtual void ChangeNameWindow(platform::Window& w, const QString& name) = 0;
  // Set when a document's year lies beyond the table of years.
  virtual bool IsAnnoError() const = 0;
  virtual void SetAnnoError(bool on) = 0;
  // The open windows, front to back.
  virtual int WindowCount() const = 0;
  virtual platform::Window* WindowAt(int i) const = 0;
};

}  // namespace quotavia
