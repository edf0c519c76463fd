// Speed of the document operations a user waits for: save as, save in place
// and open of one document, on the disk that holds the build (fsync included),
// beside the same row written and read with SQLite's C interface alone, with
// its default journal and syncs: the floor the three are measured against.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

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
  // As a window saves: only into the file and the row it last wrote.
  IdentitaFile identita;
  SalvaconnomeArchivio(file, riga, &identita);
  int n = 0;
  for (auto _ : state) {
    riga.DatiAnag = QStringLiteral("versione %1").arg(++n);
    if (!SalvaArchivio(file, riga, &identita).Ok()) state.SkipWithError("save failed");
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

// --- Bare SQLite: the same row, the same statements, nothing else ---

const char* const kColonne[] = {"Categoria", "DatiAnag",   "Anno",       "CheckTipo",
                                "MesiTitAP", "MesiPensAP", "MesiCollAP", "RedditoAP",
                                "MesiTitAC", "MesiPensAC", "MesiCollAC", "RedditoAC"};

// The row's twelve values, bound in table order.
void Lega(sqlite3_stmt* st, const RigaArchivio& r, int primo = 1) {
  const QByteArray testi[] = {r.DatiAnag.toUtf8(),
                              r.Blocco[0].MesiTit.toUtf8(),
                              r.Blocco[0].MesiPens.toUtf8(),
                              r.Blocco[0].MesiColl.toUtf8(),
                              RedditoDaSalvare(r.Blocco[0].Reddito).toUtf8(),
                              r.Blocco[1].MesiTit.toUtf8(),
                              r.Blocco[1].MesiPens.toUtf8(),
                              r.Blocco[1].MesiColl.toUtf8(),
                              RedditoDaSalvare(r.Blocco[1].Reddito).toUtf8()};
  sqlite3_bind_int(st, primo, r.Categoria == 0 ? 0 : 1);
  sqlite3_bind_text(st, primo + 1, testi[0].constData(), int(testi[0].size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st, primo + 2, ConvertiAnno(r.Anno));
  sqlite3_bind_int(st, primo + 3, r.NoAnz ? 1 : 0);
  for (int i = 1; i < 9; ++i)
    sqlite3_bind_text(st, primo + 3 + i, testi[i].constData(), int(testi[i].size()),
                      SQLITE_TRANSIENT);
}

bool Esegui(sqlite3* db, const char* sql, const RigaArchivio* riga = nullptr) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  if (riga) Lega(st, *riga);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Opens file, runs the statements in order (each with the row bound, when
// given) and closes it: whether every one succeeded.
struct Passo {
  const char* sql;
  const RigaArchivio* riga = nullptr;
};
[[gnu::noinline]] bool Scrivi(const QByteArray& file, int flags,
                              std::initializer_list<Passo> passi) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(file.constData(), &db, flags, nullptr) == SQLITE_OK;
  for (const Passo& p : passi) ok = ok && Esegui(db, p.sql, p.riga);
  sqlite3_close(db);
  return ok;
}

void BM_SqliteNuovo(benchmark::State& state) {
  const QByteArray file = QFile::encodeName(Folder() + "/nudo-nuovo.qvarc");
  const RigaArchivio riga = Riga();
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(QString::fromUtf8(file));
    state.ResumeTiming();
    if (!Scrivi(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                {{"BEGIN"},
                 {kCreaTabella},
                 {"INSERT INTO Archivio VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", &riga},
                 {"COMMIT"}}))
      state.SkipWithError("bare write failed");
  }
}

void BM_SqliteSalva(benchmark::State& state) {
  const QString file = Folder() + "/nudo-salva.qvarc";
  QFile::remove(file);
  RigaArchivio riga = Riga();
  SalvaconnomeArchivio(file, riga);
  QByteArray update = "UPDATE Archivio SET ";
  for (const char* c : kColonne) update += QByteArray(c) + (c == kColonne[11] ? " = ?" : " = ?, ");
  update += " WHERE rowid = (SELECT min(rowid) FROM Archivio)";
  int n = 0;
  for (auto _ : state) {
    riga.DatiAnag = QStringLiteral("versione %1").arg(++n);
    if (!Scrivi(QFile::encodeName(file), SQLITE_OPEN_READWRITE,
                {{"BEGIN IMMEDIATE"}, {update.constData(), &riga}, {"COMMIT"}}))
      state.SkipWithError("bare update failed");
  }
}

// Reads the row of file as the open does, with SQLite alone.
[[gnu::noinline]] bool LeggiNudo(const QString& file, RigaArchivio* riga) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, kSelezione, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW;
  if (ok) {
    auto testo = [&](int i) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                               sqlite3_column_bytes(st, i));
    };
    riga->Categoria = sqlite3_column_int(st, 0);
    riga->DatiAnag = testo(1);
    riga->Anno = ConvertiAnno(sqlite3_column_int(st, 2));
    riga->NoAnz = sqlite3_column_int(st, 3) == 1;
    for (int b = 0; b < 2; ++b) {
      riga->Blocco[b].MesiTit = testo(4 + 4 * b);
      riga->Blocco[b].MesiPens = testo(5 + 4 * b);
      riga->Blocco[b].MesiColl = testo(6 + 4 * b);
      riga->Blocco[b].Reddito = testo(7 + 4 * b);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return ok;
}

void BM_SqliteApri(benchmark::State& state) {
  const QString file = Folder() + "/nudo-apri.qvarc";
  QFile::remove(file);
  SalvaconnomeArchivio(file, Riga());
  for (auto _ : state) {
    RigaArchivio riga;
    if (!LeggiNudo(file, &riga)) state.SkipWithError("bare read failed");
    benchmark::DoNotOptimize(riga);
  }
}

// Each operation beside its floor, in one run. QUOTAVIA_BENCH_ITERATIONS=n
// runs each exactly n times, for counting instructions
// (valgrind --tool=callgrind --toggle-collect on the operation's function).
void Misura(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond);
  if (const char* n = std::getenv("QUOTAVIA_BENCH_ITERATIONS")) b->Iterations(std::atoi(n));
}
BENCHMARK(BM_SalvaConNome)->Apply(Misura);
BENCHMARK(BM_SqliteNuovo)->Apply(Misura);
BENCHMARK(BM_Salva)->Apply(Misura);
BENCHMARK(BM_SqliteSalva)->Apply(Misura);
BENCHMARK(BM_Apri)->Apply(Misura);
BENCHMARK(BM_SqliteApri)->Apply(Misura);

}  // namespace
