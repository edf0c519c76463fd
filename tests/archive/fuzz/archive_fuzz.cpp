// Hostile documents: whatever a ".qvarc" file holds, loading it, saving over
// it and saving as onto it end in success or in one of the program's own
// messages, and never change a file they refuse.
//
// An input is either the file's bytes as they stand, or, when it begins with
// "QVFZ", a recipe for an SQLite file with odd tables, columns and values.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "archive/Archivio.h"
#include "database/Database.h"

namespace {

using namespace quotavia;

QString gFile;

[[noreturn]] void Fault(const char* what, const Esito& e) {
  std::fprintf(stderr, "FAULT: %s (code %d, %s)\n", what, static_cast<int>(e.Codice),
               qPrintable(e.Motivo));
  std::abort();
}

void Expect(bool ok, const char* what, const Esito& e = {}) {
  if (!ok) Fault(what, e);
}

// Reads the recipe's bytes in order; past the end everything reads as 0.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t Next() { return at < size ? data[at++] : 0; }
  std::int64_t Next64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | Next();
    return static_cast<std::int64_t>(v);
  }
  QByteArray Take(std::size_t n) {
    n = std::min(n, size - std::min(at, size));
    QByteArray out(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(n));
    at += n;
    return out;
  }
};

const char* const kNames[] = {"Categoria", "DatiAnag",   "Anno",       "CheckTipo",
                              "MesiTitAP", "MesiPensAP", "MesiCollAP", "RedditoAP",
                              "MesiTitAC", "MesiPensAC", "MesiCollAC", "RedditoAC",
                              "rowid",     "oid",        "anno",       "Extra"};
const char* const kTypes[] = {"INTEGER", "TEXT", "", "REAL", "BLOB", "NUMERIC", "ANY"};

QVariant Value(Bytes& in) {
  switch (in.Next() % 7) {
    case 0:
      return QVariant();
    case 1:
      return QVariant(static_cast<qlonglong>(static_cast<std::int8_t>(in.Next())));
    case 2:
      return QVariant(static_cast<qlonglong>(in.Next64()));
    case 3: {
      std::int64_t bits = in.Next64();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return QVariant(d);
    }
    case 4:
      return QVariant(QString::fromUtf8(in.Take(in.Next())));
    case 5:
      return QVariant(in.Take(in.Next()));
    default:
      return QVariant(QString::number(static_cast<std::int8_t>(in.Next())));
  }
}

// An SQLite file built from a recipe: a table, a view or none named Archivio,
// with columns and rows of any kind, and schemas planted by other programs:
// triggers that refuse, delete the row or never end, views that never end or
// return huge texts, a virtual table, and formulas that take a minute: a
// generated column, a CHECK constraint, an index on an expression or with a
// WHERE.
void BuildFromRecipe(Bytes in) {
  enum Shape {
    kTable,
    kWithoutRowid,
    kView,
    kOtherTable,
    kTriggerAbort,
    kTriggerDelete,
    kTriggerForever,
    kViewForever,
    kViewHuge,
    kVirtual,
    kGenerated,
    kGeneratedStored,
    kCheck,
    kExpressionIndex,
    kPartialIndex,
    kShapes
  };
  database::Database db;
  db.SetDatabaseFile(gFile);
  if (!db.CreateDatabaseFile()) return;
  const int shape = in.Next() % kShapes;
  const int columns = in.Next() % 15;
  QStringList defs, names;
  for (int c = 0; c < columns; ++c) {
    QString name = QString::fromLatin1(kNames[in.Next() % std::size(kNames)]);
    names << '"' + name + '"';
    defs << '"' + name + "\" " + kTypes[in.Next() % std::size(kTypes)];
  }
  if (defs.isEmpty()) defs << "x";
  if (names.isEmpty()) names << "x";
  // A minute of work in one call; for the rows below only when they hold the
  // personal data a save writes, which the builder's rows never do.
  const QString kMinute =
      "instr(printf('%.*c', 3000000, 'a'), printf('%.*c', 1500000, 'a') || 'b')";
  const QString kOnSave =
      "instr(printf('%.*c', (DatiAnag GLOB 'Bianchi*') * 3000000, 'a'), "
      "printf('%.*c', (DatiAnag GLOB 'Bianchi*') * 1500000, 'a') || 'b')";
  if (shape >= kGeneratedStored && !names.contains("\"DatiAnag\""))
    defs << "DatiAnag TEXT", names << "DatiAnag";
  if (shape == kGeneratedStored) defs << "Costo INTEGER AS (" + kOnSave + ") STORED";
  if (shape == kCheck) defs << "CHECK (" + kOnSave + " >= 0)";
  const bool overBase = shape == kView || shape == kViewForever || shape == kViewHuge;
  const QString table = shape == kOtherTable ? "Altro" : overBase ? "Base" : "Archivio";
  if (shape == kVirtual) {
    db.SQLExecute("CREATE VIRTUAL TABLE Archivio USING fts4(" + names.join(", ") + ")");
  } else {
    QString create = "CREATE TABLE " + table + " (" + defs.join(", ");
    if (shape == kWithoutRowid)
      create += ", PRIMARY KEY (" + names.first() + ")) WITHOUT ROWID";
    else
      create += ")";
    db.SQLExecute(create);
  }
  const QString kForever = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";
  if (shape == kView) db.SQLExecute("CREATE VIEW Archivio AS SELECT * FROM Base");
  if (shape == kViewForever)
    db.SQLExecute("CREATE VIEW Archivio AS " + kForever + "SELECT Base.* FROM Base, c");
  if (shape == kViewHuge)
    db.SQLExecute(
        "CREATE VIEW Archivio AS SELECT printf('%.*c', 900000000, 'x') AS DatiAnag, * FROM Base");
  const int rows = in.Next() % 4;
  for (int r = 0; r < rows; ++r) {
    QVariantList values;
    QStringList marks;
    for (int c = 0; c < names.size(); ++c) values << Value(in), marks << "?";
    db.SQLExecute("INSERT INTO " + table + " VALUES (" + marks.join(", ") + ")", values);
  }
  if (shape == kGenerated)
    db.SQLExecute("ALTER TABLE Archivio ADD COLUMN Costo INTEGER AS (" + kMinute + ") VIRTUAL");
  if (shape == kExpressionIndex) db.SQLExecute("CREATE INDEX i ON Archivio (" + kOnSave + ")");
  if (shape == kPartialIndex)
    db.SQLExecute("CREATE INDEX i ON Archivio (DatiAnag) WHERE " + kOnSave + " >= 0");
  if (shape == kTriggerAbort)
    db.SQLExecute(
        "CREATE TRIGGER t BEFORE UPDATE ON Archivio BEGIN SELECT RAISE(ABORT, 'no'); END");
  if (shape == kTriggerDelete)
    db.SQLExecute("CREATE TRIGGER t AFTER UPDATE ON Archivio BEGIN DELETE FROM Archivio; END");
  if (shape == kTriggerForever)
    db.SQLExecute("CREATE TRIGGER t BEFORE UPDATE ON Archivio BEGIN SELECT count(*) FROM (" +
                  kForever + "SELECT x FROM c); END");
}

QByteArray Contents() {
  QFile f(gFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Clean() {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(gFile + suffix);
}

RigaArchivio Riga() {
  RigaArchivio r;
  r.Categoria = 1;
  r.DatiAnag = QString::fromUtf8("Bianchi; 'x' -- è 😀");
  r.Anno = 9;
  r.NoAnz = true;
  r.Blocco[0] = {"a8", "b0", "c4", "25.000,00"};
  r.Blocco[1] = {"d12", "", "e0", "31000"};
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  static QTemporaryDir dir;
  gFile = dir.filePath("fuzz.qvarc");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Clean();
  if (size >= 4 && std::memcmp(data, "QVFZ", 4) == 0) {
    BuildFromRecipe(Bytes{data + 4, size - 4});
  } else {
    QFile f(gFile);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const QByteArray before = Contents();

  RigaArchivio letta;
  IdentitaFile identita;
  Esito caricato = CaricaArchivio(gFile, 10, &letta, &identita);
  Expect(caricato.Ok() || caricato.Messaggio() == kMsgNonApribile ||
             caricato.Messaggio() == kMsgAnnoNonGestito,
         "load: not one of the messages", caricato);
  if (caricato.Ok()) Expect(letta.Anno >= 0 && letta.Anno <= 10, "load: year outside the popup");
  Expect(Contents() == before, "load changed the file");

  Esito giaEsiste = SalvaconnomeArchivio(gFile, Riga());
  Expect(giaEsiste.Codice == CodiceEsito::GiaEsiste || giaEsiste.Codice == CodiceEsito::NonCreato,
         "save as over an existing file", giaEsiste);
  Expect(Contents() == before, "save as changed an existing file");

  // As a window saves what it opened: only into that file and over that row.
  Esito salvato = SalvaArchivio(gFile, Riga(), caricato.Ok() ? &identita : nullptr);
  Expect(salvato.Ok() || salvato.Messaggio() == kMsgNonModificabile,
         "save: not one of the messages", salvato);
  if (!salvato.Ok()) Expect(Contents() == before, "a refused save changed the file", salvato);
  if (salvato.Ok()) {
    // What a save reported written opens again, as it was written.
    RigaArchivio riletta;
    Esito e = CaricaArchivio(gFile, 10, &riletta);
    Expect(e.Ok(), "reload after a save: refused", e);
    RigaArchivio attesa = Riga();
    attesa.Blocco[0].Reddito = "25000";
    Expect(riletta == attesa, "reload: not the row saved", e);
  }
  Clean();
  return 0;
}
