#pragma once

// The scripted dialogs that TestMain puts in front of the program's dialogs
// for every test: a question with no answer queued fails the test at once
// (and is answered "cancel"), and answers left unused when the test ends
// fail it too.

#include "tests/support/ScriptedDialogs.h"

support::ScriptedDialogs& TestDialogs();
