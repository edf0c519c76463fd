#pragma once

// Qt's own dialogs (file dialogs, message-box buttons) in Italian, whatever
// the desktop's language.

namespace platform {

// Loads Qt's Italian translations into the running QApplication; run once
// before the first window. False when they are not installed.
bool LoadQtItalian();

}  // namespace platform
