#pragma once

// Small helpers shared by the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

namespace platform {
class MenuItem;
}

// Test logs show QStrings as text (GoogleTest finds it beside QString).
void PrintTo(const QString& s, std::ostream* os);

namespace support {

// The whole file at path; empty when it cannot be read.
QByteArray ReadAll(const QString& path);

// Runs statements on the SQLite file at path (made when missing) with a
// connection of another program's: none of the program's guards, every row
// a statement gives read. Then, while that connection is still open, calls
// whileOpen. The first failure ("statement: why"), or empty.
QByteArray RunSqlite(const QString& path, const QStringList& statements,
                     const std::function<void()>& whileOpen = {});

// Runs posted events and the deferred deletes of closed windows and removed
// menu entries.
void Flush();

// The application's menu item called name, in any menu; nullptr when there
// is none or no application object.
platform::MenuItem* Item(const char* name);

// The user chooses the item: its QAction is triggered, as a click would.
// Fails the test when there is no such item.
void Choose(platform::MenuItem* item);
void Choose(const char* name);
// Chosen only as a user can: the menus are brought up to date first, as
// opening them does, and the item must be enabled.
void ChooseEnabled(const char* name);
// Chosen, then Flush: what the command posted has run.
void ChooseAndFlush(const char* name);

}  // namespace support
