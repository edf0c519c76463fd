#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/Window.h"

namespace platform {
namespace {

std::unique_ptr<Dialogs>& Current() {
  static std::unique_ptr<Dialogs> current = std::make_unique<QtDialogs>();
  return current;
}

}  // namespace

void QtDialogs::MsgBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quotavia"), text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtDialogs::Beep() { QApplication::beep(); }

void ScriptedDialogs::MsgBox(QWidget*, const QString& text) { messages << text; }

Dialogs& CurrentDialogs() { return *Current(); }

std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> d) {
  std::swap(Current(), d);
  return d;
}

void MsgBox(const QString& text) {
  QWidget* parent = QApplication::activeWindow();
  if (!parent) parent = FrontWindow();
  CurrentDialogs().MsgBox(parent, text);
}

void Beep() { CurrentDialogs().Beep(); }

}  // namespace platform
