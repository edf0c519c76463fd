#pragma once

#include <QPointer>

#include "platform/Menu.h"
#include "platform/Window.h"

namespace quotavia {

// An entry of the window menu, bound to one open window.
class WindowMenuItem : public platform::MenuItem {
  Q_OBJECT
 public:
  explicit WindowMenuItem(platform::Window& w);

  bool Event_Action() override;  // brings the window to the front
  bool IsWindow(const platform::Window& w) const { return mWnd == &w; }

 protected:
  QPointer<platform::Window> mWnd;
};

}  // namespace quotavia
