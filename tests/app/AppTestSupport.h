#pragma once

// Shared set-up of the application-shell tests: a fresh App (with a fresh
// menu bar) per test, every window closed after it, and the system-version
// query back to the system's (none on Linux).

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

#include "app/App.h"
#include "app/WindowMenuItem.h"
#include "platform/LinuxStandIns.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "tests/support/Helpers.h"
#include "window/MenuBar1.h"
#include "window/Window1.h"

namespace quotavia::testing {

inline const QString kTitle = QStringLiteral("Quotavia Artigiani-Commercianti ");

using support::Choose;
using support::ChooseEnabled;
using support::Flush;
using support::Item;

inline platform::MenuItem* WindowMenu() {
  return platform::CurrentApplication()->GetMenuBar()->Child(QStringLiteral("WindowMenu"));
}

inline QStringList EntryTexts() {
  QStringList texts;
  platform::MenuItem* menu = WindowMenu();
  for (int i = 0; i < menu->Count(); ++i) texts << menu->Item(i)->Text();
  return texts;
}

inline WindowMenuItem* Entry(int i) { return dynamic_cast<WindowMenuItem*>(WindowMenu()->Item(i)); }

// Whether entry i of "Finestra" stands for w (false when there is no such entry).
inline bool EntryIs(int i, const platform::Window* w) {
  WindowMenuItem* entry = Entry(i);
  return entry && w && entry->IsWindow(*w);
}

// The windows that the entries stand for, in menu order.
inline std::vector<platform::Window*> EntryWindows(
    const std::vector<platform::Window*>& candidates) {
  std::vector<platform::Window*> result;
  for (int i = 0; i < WindowMenu()->Count(); ++i) {
    WindowMenuItem* entry = Entry(i);
    platform::Window* found = nullptr;
    for (platform::Window* w : candidates) {
      if (entry && entry->IsWindow(*w)) found = w;
    }
    result.push_back(found);
  }
  return result;
}

// Every open window of app, front to back.
inline std::vector<platform::Window*> OpenWindows(const platform::Application& app) {
  std::vector<platform::Window*> result;
  for (int i = 0; i < app.WindowCount(); ++i) result.push_back(app.WindowAt(i));
  return result;
}

// Runs the event loop until every document handed over to app has opened
// (one per turn).
inline void FinishHandOver(const platform::Application& app) {
  for (int guard = 0; app.HandingOver() && guard < 10000; ++guard)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Closes every window of app through its normal close request.
inline void CloseAllWindows(const platform::Application& app) {
  for (int guard = 0; app.WindowCount() > 0 && guard < 100; ++guard) {
    platform::Window* w = app.WindowAt(0);
    w->close();
    if (app.WindowCount() > 0 && app.WindowAt(0) == w) delete w;  // refused: force it
  }
  Flush();
}

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetGestaltForTesting({});
    app_ = CreateApp();
  }

  void TearDown() override {
    CloseAllWindows(*app_);
    platform::SetGestaltForTesting({});
    app_.reset();
    Flush();
  }

  // Start-up as the program does it with no document handed over.
  Window1* Launch() {
    app_->Start({});
    Flush();
    return dynamic_cast<Window1*>(platform::FrontWindow());
  }

  // "Nuovo" chosen from the menu; gives the new window.
  Window1* ChooseNuovo() {
    platform::Window* before = platform::FrontWindow();
    Choose("FileNuovo");
    Flush();
    platform::Window* front = platform::FrontWindow();
    EXPECT_NE(front, before) << "Nuovo opened no window";
    return dynamic_cast<Window1*>(front);
  }

  std::unique_ptr<App> app_;
};

}  // namespace quotavia::testing
