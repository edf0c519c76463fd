/*
 * Answers the system-version query only from an override kept on the current application object;
 * with no application or no override, every query fails.
 */
#include "platform/System.h"

#include "platform/Application.h"

namespace platform {

bool Gestalt(const QString& selector, std::int32_t* result) {
  Application* app = CurrentApplication();
  if (app && app->GestaltOverride()) return app->GestaltOverride()(selector, result);
  return false;
}

void SetGestaltForTesting(GestaltFunction query) {
  if (Application* app = CurrentApplication()) app->SetGestaltOverride(std::move(query));
}

}  // namespace platform
