#include "archive/Archivio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "database/Database.h"
#include "numbers/Numbers.h"

namespace quotavia {

namespace {

const QString kTabella = QStringLiteral("Archivio");

const char* const kColonneTesto[2][4] = {
    {"MesiTitAP", "MesiPensAP", "MesiCollAP", "RedditoAP"},
    {"MesiTitAC", "MesiPensAC", "MesiCollAC", "RedditoAC"},
};

Esito Fallito(CodiceEsito codice, const QString& motivo) { return {codice, motivo}; }
// Failed as the database or the record set says.
template <typename Fonte>
Esito FallitoIn(CodiceEsito codice, const Fonte& fonte) {
  return {codice, fonte.ErrorMessage(), fonte.ErrorCode()};
}

// One deadline for a whole open or save, whatever its connections.
using Scadenza = std::chrono::steady_clock::time_point;
Scadenza NuovaScadenza() {
  return std::chrono::steady_clock::now() +
         std::chrono::milliseconds(database::Database::kDeadlineMs);
}

std::function<void(Passo, const QString&)>& StepHook() {
  static std::function<void(Passo, const QString&)> hook;
  return hook;
}
void Passa(Passo passo, const QString& file) {
  if (StepHook()) StepHook()(passo, file);
}

// The twelve columns in table order as the writers store them: integers as
// int, the others as text.
std::vector<std::pair<QString, QVariant>> ValoriRiga(const RigaArchivio& riga) {
  std::vector<std::pair<QString, QVariant>> valori{
      {QStringLiteral("Categoria"), riga.Categoria == 0 ? 0 : 1},
      {QStringLiteral("DatiAnag"), database::NonNullText(riga.DatiAnag)},
      {QStringLiteral("Anno"), ConvertiAnno(riga.Anno)},
      {QStringLiteral("CheckTipo"), riga.NoAnz ? 1 : 0}};
  for (int b = 0; b < 2; ++b) {
    const BloccoArchivio& blocco = riga.Blocco[static_cast<std::size_t>(b)];
    const QString testi[4] = {blocco.MesiTit, blocco.MesiPens, blocco.MesiColl,
                              RedditoDaSalvare(blocco.Reddito)};
    for (int c = 0; c < 4; ++c)
      valori.emplace_back(QString::fromLatin1(kColonneTesto[b][c]),
                          database::NonNullText(testi[c]));
  }
  return valori;
}

QString Errno(const char* what) {
  return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                      QString::fromLocal8Bit(std::strerror(errno)));
}

// A hidden name in the folder of the chosen file, not yet taken, exactly as
// long as the chosen name: SQLite builds the document under it only where it
// can open the chosen name too.
QString NomeTemporaneo(const QString& cartella, const QString& nomeScelto) {
  static constexpr char kCifre[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const qsizetype lunghezza = std::max<qsizetype>(QFile::encodeName(nomeScelto).size(), 2);
  const QString prefisso = lunghezza >= 7 ? QStringLiteral(".qv") : QStringLiteral(".");
  for (int i = 0; i < 16; ++i) {
    QString nome = prefisso;
    while (nome.size() < lunghezza)
      nome += QLatin1Char(kCifre[QRandomGenerator::global()->bounded(int(sizeof kCifre - 1))]);
    nome = cartella + QLatin1Char('/') + nome;
    if (!QFileInfo::exists(nome) && !QFileInfo(nome).isSymLink()) return nome;
  }
  return {};
}

void RimuoviTemporaneo(const QString& nome) {
  QFile::remove(nome + QStringLiteral("-journal"));
  QFile::remove(nome);
}

IdentitaFile IdentitaDi(const struct stat& st) {
  IdentitaFile identita;
  identita.Dispositivo = quint64(st.st_dev);
  identita.Inode = quint64(st.st_ino);
  identita.Dimensione = qint64(st.st_size);
  identita.ModificaS = qint64(st.st_mtim.tv_sec);
  identita.ModificaNs = qint64(st.st_mtim.tv_nsec);
  return identita;
}

std::function<bool(const QString&)>& SyncFails() {
  static std::function<bool(const QString&)> fails;
  return fails;
}

// Puts a file's or a folder's contents on the disk, so that they survive a
// crash of the machine; *identita (when given) is the file synced. A folder
// that cannot be opened (one the user may write to but not read) cannot be
// synced by anyone: its entries are left to the system.
bool Sincronizza(const QString& nome, int flags, IdentitaFile* identita = nullptr) {
  if (SyncFails() && SyncFails()(nome)) return false;
  int fd = ::open(QFile::encodeName(nome).constData(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return (flags & O_DIRECTORY) && errno == EACCES;
  bool ok = ::fsync(fd) == 0;
  struct stat st {};
  if (identita && ok) {
    ok = ::fstat(fd, &st) == 0;
    *identita = IdentitaDi(st);
  }
  ::close(fd);
  return ok;
}

// The file a name leads to now (links followed, as SQLite follows them).
std::optional<IdentitaFile> Identita(const QString& nome) {
  struct stat st {};
  if (::stat(QFile::encodeName(nome).constData(), &st) != 0) return std::nullopt;
  return IdentitaDi(st);
}

// Connects db to the existing document file, within scadenza. Whatever
// journal or log SQLite finds beside it must be the document's own (the
// database layer checks each one it opens).
bool Connetti(database::Database& db, const QString& file, Scadenza scadenza) {
  db.SetDeadline(scadenza);
  db.SetDatabaseFile(file);
  return db.Connect();
}

// What a journal or a write-ahead log left beside file would add to it.
// Save as takes only free names, so these belong to no live document.
bool RimuoviCompagni(const QString& file, QString* motivo) {
  for (const char* suffisso : {"-journal", "-wal", "-shm"}) {
    const QByteArray nome = QFile::encodeName(file + QLatin1String(suffisso));
    if (::unlink(nome.constData()) != 0 && errno != ENOENT) {
      *motivo = Errno(nome.constData());
      return false;
    }
  }
  return true;
}

// Gives the file temporaneo the name file in one step, never replacing
// whatever bears that name (nor writing through a link there).
bool Colloca(const QString& temporaneo, const QString& file, QString* motivo) {
  const QByteArray da = QFile::encodeName(temporaneo);
  const QByteArray a = QFile::encodeName(file);
  if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) {
    *motivo = Errno("renameat2");
    return false;
  }
  // A file system without that rename: a second name, then the first one goes.
  if (::link(da.constData(), a.constData()) != 0) {
    *motivo = Errno("link");
    return false;
  }
  ::unlink(da.constData());
  return true;
}

// Builds a complete document at nome, a name nothing bears yet; *salvata is
// its row as our own table stores it: integers as integers, texts as texts.
Esito CreaDocumento(const QString& nome, const RigaArchivio& riga, Scadenza scadenza,
                    database::RecordSet::Row* salvata) {
  database::Database db;
  db.SetDeadline(scadenza);
  db.SetDatabaseFile(nome);
  if (!db.CreateDatabaseFile()) return FallitoIn(CodiceEsito::NonCreato, db);
  // Nobody sees this file before it is complete, synced and renamed: no
  // journal file and no syncs of SQLite's own are needed (the connection's
  // guards keep the journal on, in memory here).
  if (!db.SQLExecute(QStringLiteral("PRAGMA journal_mode = MEMORY")) ||
      !db.SQLExecute(QStringLiteral("PRAGMA synchronous = OFF")))
    return FallitoIn(CodiceEsito::NonCreato, db);
  database::DatabaseRecord record;
  salvata->clear();
  for (const auto& [colonna, valore] : ValoriRiga(riga)) {
    if (valore.typeId() == QMetaType::Int) {
      record.IntegerColumn(colonna, valore.toInt());
      salvata->emplace_back(qlonglong(valore.toInt()));
    } else {
      record.Column(colonna, valore.toString());
      salvata->emplace_back(valore.toString());
    }
  }
  if (!db.BeginTransaction() || !db.SQLExecute(QString::fromUtf8(kCreaTabella)) ||
      !db.InsertRecord(kTabella, record) || !db.Commit())
    return FallitoIn(CodiceEsito::NonCreato, db);
  return {};
}

const database::DatabaseField* Campo(const database::RecordSet& rs, const char* colonna) {
  return rs.FieldAt(rs.ColumnIndex(QLatin1StringView(colonna)));
}

std::optional<std::int32_t> Intero(const database::RecordSet& rs, const char* colonna) {
  const database::DatabaseField* f = Campo(rs, colonna);
  return f ? f->IntegerValue() : std::nullopt;
}

std::optional<QString> Testo(const database::RecordSet& rs, const char* colonna) {
  const database::DatabaseField* f = Campo(rs, colonna);
  return f ? f->StringValue() : std::nullopt;
}

// The most euros the income field holds: nine digits.
constexpr double kEuroOltre = 1e9;

// Whether an income text is one the window would show as a figure other than
// it works out and saves: more than nine digits of euros, as the field reads
// and rounds it, or a number written with an exponent ("1e5", which the field
// reads as 1). Any other text, numeric or not, is the field's own to show.
bool RedditoFuoriCampo(const QString& testo) {
  const std::string utf8 = testo.toStdString();
  const numbers::CDblReading letto = numbers::ReadCDbl(utf8);
  if (letto.exponentAfter) return true;
  // Digits beyond any double's reach read as 0: two decimals at most, so
  // more than eleven digits are more than nine of euros anyway.
  if (letto.significant > 11) return true;
  const double euro = numbers::RoundToUnit(numbers::AmountValue(utf8));
  return std::fabs(euro) >= kEuroOltre;
}

// An income as text. A real number, as spreadsheets store amounts, is that
// amount rounded to the euro as a typed one is: its period is no grouping.
// None for a blob and for an amount the income field cannot hold.
std::optional<QString> Reddito(const database::RecordSet& rs, const char* colonna) {
  const database::DatabaseField* f = Campo(rs, colonna);
  if (!f) return std::nullopt;
  if (const std::optional<double> v = f->RealValue()) {
    if (!std::isfinite(*v) || std::fabs(numbers::RoundToUnit(*v)) >= kEuroOltre)
      return std::nullopt;
    return QString::fromStdString(numbers::Format(*v, numbers::pattern::kWhole));
  }
  std::optional<QString> testo = f->StringValue();
  if (testo && RedditoFuoriCampo(*testo)) return std::nullopt;
  return testo;
}

// A month count as text; none for a blob and for a count with a fraction, as
// the month checks and the calculation read it.
std::optional<QString> Mesi(const database::RecordSet& rs, const char* colonna) {
  std::optional<QString> testo = Testo(rs, colonna);
  if (!testo) return std::nullopt;
  const double mesi = numbers::Val(testo->toStdString());
  if (mesi != std::floor(mesi)) return std::nullopt;
  return testo;
}

// The texts of a row in UTF-8, as a row of the file holds them.
qsizetype BytesDeiTesti(const RigaArchivio& riga) {
  qsizetype bytes = riga.DatiAnag.toUtf8().size();
  for (const BloccoArchivio& b : riga.Blocco)
    for (const QString* testo : {&b.MesiTit, &b.MesiPens, &b.MesiColl, &b.Reddito})
      bytes += testo->toUtf8().size();
  return bytes;
}

// The first two words of a statement, upper case, past blanks and comments
// as SQLite reads them.
QString PrimeDueParole(const QString& sql) {
  QStringList parole;
  qsizetype i = 0;
  const qsizetype n = sql.size();
  while (parole.size() < 2 && i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (sql.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype fine = sql.indexOf(QLatin1String("*/"), i + 2);
      i = fine < 0 ? n : fine + 2;
    } else if (sql.mid(i, 2) == QLatin1String("--")) {
      const qsizetype fine = sql.indexOf(QLatin1Char('\n'), i + 2);
      i = fine < 0 ? n : fine + 1;
    } else {
      qsizetype j = i;
      while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
      if (j == i) break;
      parole << sql.mid(i, j - i).toUpper();
      i = j;
    }
  }
  return parole.join(QLatin1Char(' '));
}

// A document's schema is ours alone: Archivio a plain table (not a view nor
// a virtual table) that computes nothing as its row is read or written (no
// generated column, no index on an expression or with a WHERE), no more
// indexes than a save keeps up to date at once, and no trigger or view
// anywhere. The reason when it is not ours.
std::optional<QString> SchemaAltrui(database::Database& db) {
  bool tabella = false;
  for (const auto& e : db.Schema()) {
    if (e.type != QLatin1String("table"))
      return QStringLiteral("lo schema contiene %1 %2").arg(e.type, e.name);
    if (e.name.compare(kTabella, Qt::CaseInsensitive) == 0) {
      if (PrimeDueParole(e.sql) != QLatin1String("CREATE TABLE"))
        return QStringLiteral("Archivio non è una tabella semplice");
      tabella = true;
    }
  }
  if (!tabella) return QStringLiteral("tabella Archivio assente");
  if (db.IndexCount() > kIndiciMassimi)
    return QStringLiteral("lo schema contiene %1 indici").arg(db.IndexCount());
  const std::optional<bool> calcola = db.TableComputes(kTabella);
  if (!calcola) return db.ErrorMessage();
  if (*calcola) return QStringLiteral("Archivio ha colonne calcolate o indici su espressioni");
  return std::nullopt;
}

QString ColonnaNonValida(const char* colonna) {
  return QStringLiteral("colonna %1 assente, di tipo errato o fuori campo")
      .arg(QLatin1String(colonna));
}

}  // namespace

QString Esito::Messaggio() const {
  switch (Codice) {
    case CodiceEsito::Ok:
      return {};
    case CodiceEsito::GiaEsiste:
      return QString::fromUtf8(kMsgGiaEsiste);
    case CodiceEsito::NonCreato:
      return QString::fromUtf8(kMsgNonCreato);
    case CodiceEsito::NonModificabile:
      return QString::fromUtf8(kMsgNonModificabile);
    case CodiceEsito::NonApribile:
      return QString::fromUtf8(kMsgNonApribile);
    case CodiceEsito::AnnoNonGestito:
      return QString::fromUtf8(kMsgAnnoNonGestito);
  }
  return {};
}

int ConvertiAnno(int value) { return value <= 6 ? 6 - value : value; }

QString RedditoDaSalvare(const QString& testo) {
  return QString::fromStdString(
      numbers::Format(numbers::AmountValue(testo.toStdString()), numbers::pattern::kWhole));
}

Esito SalvaconnomeArchivio(const QString& file, const RigaArchivio& riga, IdentitaFile* identita) {
  const Scadenza scadenza = NuovaScadenza();
  {
    database::Database db;
    if (Connetti(db, file, scadenza)) return Fallito(CodiceEsito::GiaEsiste, file);
  }
  QFileInfo scelto(file);
  if (scelto.exists() || scelto.isSymLink())
    return Fallito(CodiceEsito::NonCreato, QStringLiteral("esiste e non è un archivio: ") + file);
  QString cartella = scelto.absolutePath();
  if (!QFileInfo(cartella).isDir())
    return Fallito(CodiceEsito::NonCreato, QStringLiteral("cartella assente: ") + cartella);
  QString temporaneo = NomeTemporaneo(cartella, scelto.fileName());
  if (temporaneo.isEmpty())
    return Fallito(CodiceEsito::NonCreato, QStringLiteral("nessun nome temporaneo libero"));

  IdentitaFile nuovo;
  database::RecordSet::Row salvata;
  Esito esito = CreaDocumento(temporaneo, riga, scadenza, &salvata);
  if (esito.Ok() && !Sincronizza(temporaneo, 0, &nuovo))
    esito = Fallito(CodiceEsito::NonCreato, QStringLiteral("sync non riuscito: ") + temporaneo);
  QString motivo;
  if (esito.Ok() && !RimuoviCompagni(scelto.absoluteFilePath(), &motivo))
    esito = Fallito(CodiceEsito::NonCreato, motivo);
  if (esito.Ok()) Passa(Passo::PrimaDelNome, scelto.absoluteFilePath());
  if (esito.Ok() && !Colloca(temporaneo, scelto.absoluteFilePath(), &motivo))
    esito = Fallito(CodiceEsito::NonCreato, motivo);
  if (!esito.Ok()) {
    RimuoviTemporaneo(temporaneo);
    return esito;
  }
  if (!Sincronizza(cartella, O_DIRECTORY)) {
    // The new name might not survive a crash: failed like a file that did
    // not sync, and the file goes again.
    if (Identita(scelto.absoluteFilePath()) == nuovo)
      ::unlink(QFile::encodeName(scelto.absoluteFilePath()).constData());
    return Fallito(CodiceEsito::NonCreato, QStringLiteral("sync non riuscito: ") + cartella);
  }
  if (identita) {
    *identita = std::move(nuovo);
    identita->Riga = std::move(salvata);
  }
  return {};
}

Esito SalvaArchivio(const QString& file, const RigaArchivio& riga, IdentitaFile* identita) {
  const Scadenza scadenza = NuovaScadenza();
  // Whether file is still the document's own file, as last read or written:
  // a first quick look, before anything is opened.
  auto suo = [&] {
    if (!identita) return true;
    const std::optional<IdentitaFile> ora = Identita(file);
    return ora && ora->StessoFile(*identita);
  };
  if (!suo())
    return Fallito(CodiceEsito::NonModificabile, QStringLiteral("file cambiato: ") + file);
  Passa(Passo::PrimaDiConnettersi, file);
  database::RecordSet::Row scritta;
  {
    database::Database db;
    if (!Connetti(db, file, scadenza)) return FallitoIn(CodiceEsito::NonModificabile, db);
    // No CHECK constraint of the schema is evaluated by the write.
    if (!db.SQLExecute(QStringLiteral("PRAGMA ignore_check_constraints = ON")) ||
        !db.BeginTransaction())
      return FallitoIn(CodiceEsito::NonModificabile, db);
    auto fallito = [&](Esito esito) {
      db.Rollback();
      return esito;
    };
    auto fallitoPer = [&](const QString& motivo) {
      return fallito(Fallito(CodiceEsito::NonModificabile, motivo));
    };
    // Checked again inside the write transaction: the schema the write meets.
    if (!db.ReadSchema()) return fallito(FallitoIn(CodiceEsito::NonModificabile, db));
    if (auto motivo = SchemaAltrui(db)) return fallitoPer(*motivo);
    // Again under the write lock: the file opened is the one checked.
    if (!suo()) return fallitoPer(QStringLiteral("file cambiato: ") + file);
    auto rs = db.SQLSelect(QString::fromLatin1(kSelezione));
    if (!rs) return fallito(FallitoIn(CodiceEsito::NonModificabile, db));
    if (rs->AtEnd()) return fallitoPer(QStringLiteral("nessuna riga"));
    // The row replaced is the one the window last read or wrote, as stored:
    // a change made by another program since, however its file looks, stays.
    if (identita && *rs->CurrentRow() != identita->Riga)
      return fallitoPer(QStringLiteral("riga cambiata da un altro programma: ") + file);
    if (!rs->Edit()) return fallito(FallitoIn(CodiceEsito::NonModificabile, *rs));
    for (const auto& [colonna, valore] : ValoriRiga(riga))
      if (!rs->SetField(colonna, valore))
        return fallito(FallitoIn(CodiceEsito::NonModificabile, *rs));
    if (!rs->Update()) return fallito(FallitoIn(CodiceEsito::NonModificabile, *rs));
    scritta = *rs->CurrentRow();
    rs.reset();
    Passa(Passo::PrimaDelCommit, file);
    if (!db.Commit()) return fallito(FallitoIn(CodiceEsito::NonModificabile, db));
  }
  // The file as written, once closed (a write-ahead log is folded in on close).
  if (identita) {
    *identita = Identita(file).value_or(IdentitaFile{});
    identita->Riga = std::move(scritta);
  }
  return {};
}

Esito CaricaArchivio(const QString& file, int ultimoAnno, RigaArchivio* riga,
                     IdentitaFile* identita) {
  database::Database db;
  if (!Connetti(db, file, NuovaScadenza())) return FallitoIn(CodiceEsito::NonApribile, db);
  // The table checked and its row read in one read of the file, which the
  // close ends.
  if (!db.SQLExecute(QStringLiteral("BEGIN"))) return FallitoIn(CodiceEsito::NonApribile, db);
  if (auto motivo = SchemaAltrui(db)) return Fallito(CodiceEsito::NonApribile, *motivo);
  auto rs = db.SQLSelectReadOnly(QString::fromLatin1(kSelezione));
  if (!rs) return FallitoIn(CodiceEsito::NonApribile, db);
  if (rs->AtEnd()) return Fallito(CodiceEsito::NonApribile, QStringLiteral("nessuna riga"));

  // The year first: a year beyond the table is refused before anything else is read.
  auto anno = Intero(*rs, "Anno");
  if (!anno) return Fallito(CodiceEsito::NonApribile, ColonnaNonValida("Anno"));
  if (*anno > ultimoAnno)
    return Fallito(CodiceEsito::AnnoNonGestito, QStringLiteral("anno %1").arg(*anno));
  if (*anno < 0) return Fallito(CodiceEsito::NonApribile, QStringLiteral("anno %1").arg(*anno));

  RigaArchivio letta;
  auto categoria = Intero(*rs, "Categoria");
  if (!categoria) return Fallito(CodiceEsito::NonApribile, ColonnaNonValida("Categoria"));
  letta.Categoria = *categoria == 0 ? 0 : 1;  // as a save writes it back
  auto dati = Testo(*rs, "DatiAnag");
  if (!dati) return Fallito(CodiceEsito::NonApribile, ColonnaNonValida("DatiAnag"));
  letta.DatiAnag = *dati;
  letta.Anno = ConvertiAnno(*anno);
  auto tipo = Intero(*rs, "CheckTipo");
  if (!tipo) return Fallito(CodiceEsito::NonApribile, ColonnaNonValida("CheckTipo"));
  letta.NoAnz = *tipo == 1;
  for (int b = 0; b < 2; ++b) {
    QString* campi[4] = {&letta.Blocco[b].MesiTit, &letta.Blocco[b].MesiPens,
                         &letta.Blocco[b].MesiColl, &letta.Blocco[b].Reddito};
    for (int c = 0; c < 4; ++c) {
      auto t = c == 3 ? Reddito(*rs, kColonneTesto[b][c]) : Mesi(*rs, kColonneTesto[b][c]);
      if (!t) return Fallito(CodiceEsito::NonApribile, ColonnaNonValida(kColonneTesto[b][c]));
      *campi[c] = *t;
    }
  }
  // The window lays out every text it shows: together, no more than a value
  // may hold, and so no more than a save writes.
  if (BytesDeiTesti(letta) > database::Database::kMaxValueBytes)
    return Fallito(CodiceEsito::NonApribile, QStringLiteral("testi troppo lunghi"));
  database::RecordSet::Row comeSalvata = *rs->CurrentRow();
  rs.reset();
  db.SetDatabaseFile({});
  Passa(Passo::DopoLaLettura, file);
  // The file as read, once closed; a change made since shows in its row.
  std::optional<IdentitaFile> letto = Identita(file);
  if (!letto) return Fallito(CodiceEsito::NonApribile, Errno("stat"));
  letto->Riga = std::move(comeSalvata);
  *riga = std::move(letta);
  if (identita) *identita = std::move(*letto);
  return {};
}

void SetStepHookForTesting(std::function<void(Passo passo, const QString& file)> hook) {
  StepHook() = std::move(hook);
}

void SetSyncFailsForTesting(std::function<bool(const QString& nome)> fails) {
  SyncFails() = std::move(fails);
}

bool StessoArchivio(const QString& a, const QString& b) {
  QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace quotavia
