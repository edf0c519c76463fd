#pragma once

// The system's window-toolbar functions, looked up by name after an
// availability test. Linux has none of them, so these stand in for them over
// the window's Qt toolbar (the QToolBar the window shows in a toolbar area):
// whether it is shown, showing or hiding it (animated where the style
// animates, otherwise at once) and whether the window has one. A window's
// native handle is the window itself.

#include <QString>
#include <QStringList>
#include <cstdint>

class QToolBar;

namespace platform {

class Window;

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
