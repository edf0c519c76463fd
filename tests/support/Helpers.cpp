/*
 * Implements the shared test helpers: reading a whole file, running SQL on a file through a
 * separate SQLite connection, running Qt's pending events and deferred deletes, and finding and
 * triggering the running application's menu items.
 */
#include "tests/support/Helpers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include "platform/Application.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace support {

// An open failure gives an empty array, so a caller cannot tell a missing file from an empty one.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray RunSqlite(const QString& path, const QStringList& statements,
                     const std::function<void()>& whileOpen) {
  sqlite3* db = nullptr;
  QByteArray failure;
  // On failure the error text is read from the handle that sqlite3_open_v2 set, and every
  // statement is then skipped.
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    failure = "open: " + QByteArray(sqlite3_errmsg(db));
  for (const QString& statement : statements) {
    // Stops at the first failure, so only one message is returned.
    if (!failure.isEmpty()) break;
    char* why = nullptr;
    if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &why) != SQLITE_OK)
      failure = statement.toUtf8() + ": " + QByteArray(why ? why : sqlite3_errmsg(db));
    sqlite3_free(why);
  }
  // whileOpen runs only when every statement succeeded, while the connection is still open.
  if (failure.isEmpty() && whileOpen) whileOpen();
  sqlite3_close_v2(db);
  return failure;
}

// Posted events run first, so windows they close are queued for deletion. The deferred deletes are
// then sent, and a last pass runs whatever those deletions posted.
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
  // The menus are updated before the enabled check, so the check sees the state an opened menu
  // would show.
  platform::UpdateMenus();
  ASSERT_TRUE(item->Enabled()) << name;
  item->trigger();
}

void ChooseAndFlush(const char* name) {
  Choose(name);
  Flush();
}

}  // namespace support
