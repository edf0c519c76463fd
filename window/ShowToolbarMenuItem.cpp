/*
 * Implements the toolbar item of the View menu. At each menu update Event_EnableMenu sets its
 * shortcut, enabled state and text, and Event_Action flips the front window's toolbar between
 * shown and hidden. Before calling a window-toolbar function, each path checks that the toolbar
 * library provides it and stops when it does not. ViewShowToolbar finds the bar's item through the
 * current application.
 */
#include "window/ShowToolbarMenuItem.h"

#include "platform/Application.h"
#include "platform/LinuxStandIns.h"
#include "platform/Window.h"

namespace quotavia {
namespace {

// True when the named function exists in platform::kToolbarLibrary.
bool Available(const char* function) {
  return platform::IsFunctionAvailable(QString::fromLatin1(function),
                                       QString::fromLatin1(platform::kToolbarLibrary));
}

}  // namespace

void ShowToolbarMenuItem::Event_EnableMenu() {
  // The shortcut is set again at every update, even when the item then ends up disabled.
  SetKeyboardShortcut(QString::fromLatin1(kShortcut));
  if (!Available("IsWindowToolbarVisible")) {
    SetEnabled(false);
    return;
  }
  // The text goes to the item found on the application's bar; when none is found, only the enabled
  // state changes.
  ShowToolbarMenuItem* item = ViewShowToolbar();
  if (platform::Window* front = platform::FrontWindow()) {
    SetEnabled(HasToolbar(front));
    const bool shown = platform::IsWindowToolbarVisible(platform::MacWindowPtr(front));
    // For example, a front window whose toolbar is showing gives the item the text "Nascondi la
    // barra strumenti".
    if (item) item->SetText(QString::fromLatin1(shown ? kHideText : kShowText));
  } else {
    SetEnabled(false);
    if (item) item->SetText(QString::fromLatin1(kText));
  }
}

bool ShowToolbarMenuItem::Event_Action() {
  platform::Window* window = platform::FrontWindow();
  if (!window) return false;
  if (!Available("IsWindowToolbarVisible")) return false;
  // Both functions are needed, because the action reads the current state and then sets its
  // opposite.
  if (!Available("ShowHideWindowToolbar")) return false;
  platform::WindowRef front = platform::MacWindowPtr(window);
  const bool shown = platform::IsWindowToolbarVisible(front);
  platform::ShowHideWindowToolbar(front, !shown, true);
  return true;
}

bool ShowToolbarMenuItem::HasToolbar(platform::Window* w) {
  // A null window, or one without a native window, gives false before any system call.
  if (!w || !platform::MacWindowPtr(w)) return false;
  if (!Available("GetWindowToolbar")) return false;
  // The toolbar starts null, so the result is false unless GetWindowToolbar writes one into it.
  platform::ToolbarRef toolbar = nullptr;
  platform::GetWindowToolbar(platform::MacWindowPtr(w), &toolbar);
  return toolbar != nullptr;
}

ShowToolbarMenuItem* ViewShowToolbar() {
  platform::Application* app = platform::CurrentApplication();
  platform::MenuBar* bar = app ? app->GetMenuBar() : nullptr;
  return bar ? bar->FindAs<ShowToolbarMenuItem>(QStringLiteral("ViewShowToolbar")) : nullptr;
}

}  // namespace quotavia
