// Starts, shows its first window and exits as soon as the window is exposed.
// "quotavia": the program's own start-up; "bare": one empty QMainWindow.
#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <cstring>

#include "app/App.h"
#include "platform/Window.h"

namespace {

int WaitExposed(QWidget* w) {
  while (!w->windowHandle() || !w->windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  QApplication qapp(argc, argv);
  if (bare) {
    QMainWindow w;
    w.show();
    return WaitExposed(&w);
  }
  auto app = quotavia::CreateApp();
  app->Start({});
  return WaitExposed(platform::FrontWindow());
}
