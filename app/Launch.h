#pragma once

namespace quotavia {

// Start-up: the framework, the application object, the event loop.
int Launch(int argc, char** argv);

}  // namespace quotavia
