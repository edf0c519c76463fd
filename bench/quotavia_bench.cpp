// Speed of the things a user waits for: a new window, a "Calcola" press
// and the launch up to the first window, beside a bare Qt program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include "app/App.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "tests/support/ScriptedDialogs.h"
#include "window/Window1.h"

namespace {

quotavia::AppShell* shell = nullptr;  // the application, set in main

// Only the construction is timed; closing the window and flushing any deferred deletes run with
// the timer paused, since no event loop runs between iterations to do it.
void BM_NewWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto* w = new quotavia::Window1(*shell);
    benchmark::DoNotOptimize(w);
    state.PauseTiming();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

// The fields are filled once, before the loop, so every iteration times the same press on the same
// inputs.
void BM_CalcolaPress(benchmark::State& state) {
  auto* w = new quotavia::Window1(*shell);
  w->rbComm()->SetValue(true);
  w->MesiTit(0)->SetContents("8");
  w->MesiColl(0)->SetContents("4");
  w->Reddito(0)->SetContents("54321");
  w->MesiPens(1)->SetContents("6");
  w->Reddito(1)->SetContents("80000");
  for (auto _ : state) w->pbCalcola()->Push();
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A whole process, from its start to its first window exposed.
void RunProbe(benchmark::State& state, const char* mode) {
  // The probe's argument list: its own path, then the mode it starts in; posix_spawn takes
  // non-const strings, hence the casts.
  char* const args[] = {const_cast<char*>(LAUNCH_PROBE), const_cast<char*>(mode), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    // A probe that cannot start ends the whole benchmark at once instead of skipping each
    // iteration.
    if (posix_spawn(&pid, LAUNCH_PROBE, nullptr, nullptr, args, environ) != 0) {
      state.SkipWithError("cannot start the probe");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // waitpid blocks until the probe has exposed its window and exited; a signal or a nonzero exit
    // marks the run failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("probe failed");
  }
}

void BM_LaunchToFirstWindow(benchmark::State& state) { RunProbe(state, "quotavia"); }
void BM_LaunchBareQtWindow(benchmark::State& state) { RunProbe(state, "bare"); }
void BM_LaunchQtFloorWindow(benchmark::State& state) { RunProbe(state, "floor"); }

BENCHMARK(BM_NewWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcolaPress)->Unit(benchmark::kMicrosecond);
// Wall-clock time, because the work happens in a child process whose CPU time is not counted as
// this one's.
BENCHMARK(BM_LaunchToFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaunchBareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaunchQtFloorWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // Closing a benchmark window must never ask the application to quit.
  QApplication::setQuitOnLastWindowClosed(false);
  support::ScriptedDialogs dialogs;  // nothing waits for a person
  platform::SetDialogsForTesting(&dialogs);
  auto app = quotavia::CreateApp();
  app->TabArt.Build();
  shell = app.get();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The application is destroyed while the scripted dialogs are still hooked in, and the dialogs
  // object outlives both.
  app.reset();
  platform::SetDialogsForTesting(nullptr);
  return 0;
}
