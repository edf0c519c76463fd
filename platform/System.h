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
void SetGestaltForTesting(GestaltFunction query);  // empty: back to the system's

}  // namespace platform
