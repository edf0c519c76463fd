// Speed of the things a user waits for: a new window, a "Calcola" press
// and the launch up to the first window, beside a bare Qt program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include "app/App.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "window/Window1.h"

namespace {

void CloseAll() {
  while (platform::WindowCount() > 0) platform::WindowAt(0)->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_NewWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto* w = new quotavia::Window1;
    benchmark::DoNotOptimize(w);
    state.PauseTiming();
    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_CalcolaPress(benchmark::State& state) {
  auto* w = new quotavia::Window1;
  w->rbComm()->SetValue(true);
  w->MesiTit(0)->SetText("8");
  w->MesiColl(0)->SetText("4");
  w->Reddito(0)->SetText("54321");
  w->MesiPens(1)->SetText("6");
  w->Reddito(1)->SetText("80000");
  for (auto _ : state) w->pbCalcola()->Push();
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_LaunchToFirstWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto app = quotavia::CreateApp();
    app->Start({});
    QCoreApplication::processEvents();
    state.PauseTiming();
    CloseAll();
    state.ResumeTiming();
  }
}

void BM_BareQtWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto* w = new QMainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_NewWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcolaPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaunchToFirstWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  platform::SetDialogs(std::make_unique<platform::ScriptedDialogs>());
  auto app = quotavia::CreateApp();
  app->TabArt.Build();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  app.reset();
  return 0;
}
