#pragma once

// Linux stand-ins for facilities that other systems offer and the program
// asks for by name: the system-version query and the system's window-toolbar
// functions. The program's own code calls them as it would call the
// system's, so its logic stays as it is everywhere; here they answer from
// what Linux and Qt have. Tests install answers the system would give
// elsewhere (an old system version, a missing function).

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Application.h"

class QToolBar;

namespace platform {

class Window;

// --- The system version ---

// The system-version query: true and the number when the system answers
// the selector ("sys1", "sys2", "sys3"). Linux has no such query, so it is
// never answered unless a test installs an answer.
bool Gestalt(const QString& selector, std::int32_t* result);

// Installed on the application object alive now, and ends with it; empty:
// back to the system's.
void SetGestaltForTesting(Application::SystemQuery query);

// --- The window's toolbar ---
// The system's window-toolbar functions, looked up by name after an
// availability test. Linux has none of them, so these stand in for them over
// the window's Qt toolbar (the QToolBar the window shows in a toolbar area):
// whether it is shown, showing or hiding it (animated where the style
// animates, otherwise at once) and whether the window has one. A window's
// native handle is the window itself.

using WindowRef = Window*;      // a window's native handle; none: 0
using ToolbarRef = QToolBar*;   // a window's toolbar; none: 0
using OSStatus = std::int32_t;  // what the functions return; 0: done
inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus errNoToolbar = -5600;  // the window has no toolbar

// The library that holds the window-toolbar functions.
inline constexpr const char* kToolbarLibrary = "/System/Library/Frameworks/Carbon.framework";

// The native handle of w: w itself; 0 for no window.
WindowRef MacWindowPtr(Window* w);

// True when the system offers `function` from `library`: here the three
// functions below, from kToolbarLibrary, unless a test reports them missing.
bool IsFunctionAvailable(const QString& function, const QString& library);

// Whether the window's toolbar is shown; false when it has none. A toolbar
// that is being shown or hidden counts as what it is becoming.
bool IsWindowToolbarVisible(WindowRef window);
// Shows or hides the window's toolbar; errNoToolbar when it has none.
OSStatus ShowHideWindowToolbar(WindowRef window, bool show, bool animate);
// Gives the window's toolbar in *toolbar (left alone when there is none).
OSStatus GetWindowToolbar(WindowRef window, ToolbarRef* toolbar);

// Test seam: the named functions fail their availability test; empty: all
// are there again.
void SetMissingFunctionsForTesting(const QStringList& names);

}  // namespace platform
