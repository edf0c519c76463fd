#include "platform/System.h"

namespace platform {
namespace {

GestaltFunction& Override() {
  static GestaltFunction query;
  return query;
}

}  // namespace

bool Gestalt(const QString& selector, std::int32_t* result) {
  if (Override()) return Override()(selector, result);
  return false;
}

void SetGestaltForTesting(GestaltFunction query) { Override() = std::move(query); }

}  // namespace platform
