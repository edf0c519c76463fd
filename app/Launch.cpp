#include "app/Launch.h"

#include <QApplication>

#include "app/App.h"

namespace quotavia {

int Launch(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quotavia"));
  QApplication::setApplicationVersion(QStringLiteral(QUOTAVIA_VERSION));
  auto app = CreateApp();
  return app->Run({});
}

}  // namespace quotavia
