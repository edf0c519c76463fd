#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

// The system-version query: true and the number when the system answers
// the selector ("sys1", "sys2", "sys3"). Linux has no such query, so it is
// never answered unless a test installs an answer.
bool Gestalt(const QString& selector, std::int32_t* result);

using GestaltFunction = std::function<bool(const QString&, std::int32_t*)>;
// Installed on the application object alive now, and ends with it; empty:
// back to the system's.
void SetGestaltForTesting(GestaltFunction query);

}  // namespace platform
