// Speed of the document operations a user waits for: save as, save in place
// and open of one document, on the disk that holds the build (fsync included).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "archive/Archivio.h"

namespace {

using namespace quotavia;

RigaArchivio Riga() {
  RigaArchivio r;
  r.Categoria = 1;
  r.DatiAnag = QString::fromUtf8("Rossi Mario, via Roma 1, 00100 Roma; C.F. RSSMRA70A01H501U");
  r.Anno = 8;
  r.Blocco[0] = {"8", "2", "4", "54.321,00"};
  r.Blocco[1] = {"12", "", "", "80000"};
  return r;
}

QString Folder() {
  static QTemporaryDir dir;  // TMPDIR decides the disk
  return dir.path();
}

void BM_SalvaConNome(benchmark::State& state) {
  const QString file = Folder() + "/nuovo.qvarc";
  const RigaArchivio riga = Riga();
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(file);
    state.ResumeTiming();
    if (!SalvaconnomeArchivio(file, riga).Ok()) state.SkipWithError("save as failed");
  }
}

void BM_Salva(benchmark::State& state) {
  const QString file = Folder() + "/salva.qvarc";
  QFile::remove(file);
  RigaArchivio riga = Riga();
  SalvaconnomeArchivio(file, riga);
  int n = 0;
  for (auto _ : state) {
    riga.DatiAnag = QStringLiteral("versione %1").arg(++n);
    if (!SalvaArchivio(file, riga).Ok()) state.SkipWithError("save failed");
  }
}

void BM_Apri(benchmark::State& state) {
  const QString file = Folder() + "/apri.qvarc";
  QFile::remove(file);
  SalvaconnomeArchivio(file, Riga());
  for (auto _ : state) {
    RigaArchivio riga;
    if (!CaricaArchivio(file, 10, &riga).Ok()) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(riga);
  }
}

BENCHMARK(BM_SalvaConNome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Salva)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Apri)->Unit(benchmark::kMillisecond);

}  // namespace
