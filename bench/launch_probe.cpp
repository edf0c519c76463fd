// Starts, shows its first window and exits as soon as the window is exposed.
// "quotavia": the program's own start-up; "bare": one empty QMainWindow;
// "floor": a plain Qt window of the same size and kind as ours (five menus,
// forty labels and forty fields in the same font), the fair comparison.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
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

// Five menus, forty labels and forty fields on a 993 x 579 content area.
void BuildFloor(QMainWindow& w) {
  for (const char* title : {"File", "Composizione", "Vista", "Finestra", "Help"}) {
    w.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Voce"));
  }
  auto* content = new QWidget;
  content->setFixedSize(993, 579);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  for (int i = 0; i < 40; ++i) {
    auto* label = new QLabel(QStringLiteral("Etichetta %1").arg(i), content);
    label->setFont(font);
    label->setGeometry(10 + (i / 20) * 480, 10 + (i % 20) * 27, 200, 22);
    auto* field = new QLineEdit(QStringLiteral("1.234,%1").arg(i), content);
    field->setFont(font);
    field->setGeometry(220 + (i / 20) * 480, 10 + (i % 20) * 27, 112, 22);
  }
  w.setCentralWidget(content);
}

}  // namespace

int main(int argc, char** argv) {
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  const bool floor = argc > 1 && std::strcmp(argv[1], "floor") == 0;
  QApplication qapp(argc, argv);
  if (bare || floor) {
    QMainWindow w;
    if (floor) BuildFloor(w);
    w.show();
    return WaitExposed(&w);
  }
  auto app = quotavia::CreateApp();
  app->Start({});
  return WaitExposed(platform::FrontWindow());
}
