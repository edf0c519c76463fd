#pragma once

#include <QStringList>

namespace platform {
class SingleInstance;
}  // namespace platform

namespace quotavia {

class App;

// Start-up: the framework, the application object, the event loop.
int Launch(int argc, char** argv);

// Runs the program with the documents given until it ends, answering later
// starts through instance: their documents open here. A program that is
// ending stops answering first, then opens the documents of every start it
// answered and goes on with them.
int RunAnswering(App& app, platform::SingleInstance& instance, const QStringList& documents);

}  // namespace quotavia
