#include "tests/support/Helpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include "platform/Application.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace support {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

platform::MenuItem* Item(const char* name) {
  platform::Application* app = platform::CurrentApplication();
  platform::MenuBar* bar = app ? app->GetMenuBar() : nullptr;
  return bar ? bar->Find(QString::fromLatin1(name)) : nullptr;
}

void Choose(platform::MenuItem* item) {
  ASSERT_NE(item, nullptr);
  item->trigger();
}

void Choose(const char* name) {
  platform::MenuItem* item = Item(name);
  ASSERT_NE(item, nullptr) << name;
  item->trigger();
}

void ChooseEnabled(const char* name) {
  platform::MenuItem* item = Item(name);
  ASSERT_NE(item, nullptr) << name;
  platform::UpdateMenus();
  ASSERT_TRUE(item->Enabled()) << name;
  item->trigger();
}

void ChooseAndFlush(const char* name) {
  Choose(name);
  Flush();
}

}  // namespace support
