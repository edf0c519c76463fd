#include "archive/Archivio.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Database.h"
#include "platform/Numbers.h"

namespace quotavia {

namespace {

const QString kTabella = QStringLiteral("Archivio");

const char* const kColonneTesto[2][4] = {
    {"MesiTitAP", "MesiPensAP", "MesiCollAP", "RedditoAP"},
    {"MesiTitAC", "MesiPensAC", "MesiCollAC", "RedditoAC"},
};

// Text as text: a null QString would be bound as SQL NULL.
QString Testuale(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }

Esito Fallito(CodiceEsito codice, const QString& motivo) { return {codice, motivo}; }

// The twelve columns in table order as the writers store them: integers as
// int, the others as text.
std::vector<std::pair<QString, QVariant>> ValoriRiga(const RigaArchivio& riga) {
  std::vector<std::pair<QString, QVariant>> valori{
      {QStringLiteral("Categoria"), riga.Categoria == 0 ? 0 : 1},
      {QStringLiteral("DatiAnag"), Testuale(riga.DatiAnag)},
      {QStringLiteral("Anno"), ConvertiAnno(riga.Anno)},
      {QStringLiteral("CheckTipo"), riga.NoAnz ? 1 : 0}};
  for (int b = 0; b < 2; ++b) {
    const BloccoArchivio& blocco = riga.Blocco[static_cast<std::size_t>(b)];
    const QString testi[4] = {blocco.MesiTit, blocco.MesiPens, blocco.MesiColl,
                              RedditoDaSalvare(blocco.Reddito)};
    for (int c = 0; c < 4; ++c)
      valori.emplace_back(QString::fromLatin1(kColonneTesto[b][c]), Testuale(testi[c]));
  }
  return valori;
}

// A hidden name in the folder of the chosen file, not yet taken.
QString NomeTemporaneo(const QString& cartella) {
  for (int i = 0; i < 16; ++i) {
    QString nome = QStringLiteral("%1/.quotavia-%2.tmp")
                       .arg(cartella)
                       .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
    if (!QFileInfo::exists(nome) && !QFileInfo(nome).isSymLink()) return nome;
  }
  return {};
}

void RimuoviTemporaneo(const QString& nome) {
  QFile::remove(nome + QStringLiteral("-journal"));
  QFile::remove(nome);
}

// Puts a file's or a folder's contents on the disk, so that they survive a
// crash of the machine.
bool Sincronizza(const QString& nome, int flags) {
  int fd = ::open(QFile::encodeName(nome).constData(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Builds a complete document at nome, a name nothing bears yet.
Esito CreaDocumento(const QString& nome, const RigaArchivio& riga) {
  platform::Database db;
  db.SetDatabaseFile(nome);
  if (!db.CreateDatabaseFile()) return Fallito(CodiceEsito::NonCreato, db.ErrorMessage());
  // Nobody sees this file before it is complete, synced and renamed: no
  // journal and no syncs of SQLite's own are needed.
  if (!db.SQLExecute(QStringLiteral("PRAGMA journal_mode = OFF")) ||
      !db.SQLExecute(QStringLiteral("PRAGMA synchronous = OFF")))
    return Fallito(CodiceEsito::NonCreato, db.ErrorMessage());
  platform::DatabaseRecord record;
  for (const auto& [colonna, valore] : ValoriRiga(riga)) {
    if (valore.typeId() == QMetaType::Int)
      record.IntegerColumn(colonna, valore.toInt());
    else
      record.Column(colonna, valore.toString());
  }
  if (!db.BeginTransaction() || !db.SQLExecute(QString::fromUtf8(kCreaTabella)) ||
      !db.InsertRecord(kTabella, record) || !db.Commit())
    return Fallito(CodiceEsito::NonCreato, db.ErrorMessage());
  return {};
}

std::optional<std::int32_t> Intero(const platform::RecordSet& rs, const char* colonna) {
  auto f = rs.Field(QString::fromLatin1(colonna));
  return f ? f->IntegerValue() : std::nullopt;
}

std::optional<QString> Testo(const platform::RecordSet& rs, const char* colonna) {
  auto f = rs.Field(QString::fromLatin1(colonna));
  return f ? f->StringValue() : std::nullopt;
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
// a virtual table), and no trigger or view anywhere. The reason when it is
// not ours.
std::optional<QString> SchemaAltrui(const std::vector<platform::Database::SchemaEntry>& schema) {
  bool tabella = false;
  for (const auto& e : schema) {
    if (e.type != QLatin1String("table"))
      return QStringLiteral("lo schema contiene %1 %2").arg(e.type, e.name);
    if (e.name.compare(kTabella, Qt::CaseInsensitive) == 0) {
      if (PrimeDueParole(e.sql) != QLatin1String("CREATE TABLE"))
        return QStringLiteral("Archivio non è una tabella semplice");
      tabella = true;
    }
  }
  if (!tabella) return QStringLiteral("tabella Archivio assente");
  return std::nullopt;
}

QString ColonnaNonValida(const char* colonna) {
  return QStringLiteral("colonna %1 assente o di tipo errato").arg(QLatin1String(colonna));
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
      platform::Format(platform::AmountValue(testo.toStdString()), platform::pattern::kWhole));
}

Esito SalvaconnomeArchivio(const QString& file, const RigaArchivio& riga) {
  {
    platform::Database db;
    db.SetDatabaseFile(file);
    if (db.Connect()) return Fallito(CodiceEsito::GiaEsiste, file);
  }
  QFileInfo scelto(file);
  if (scelto.exists() || scelto.isSymLink())
    return Fallito(CodiceEsito::NonCreato, QStringLiteral("esiste e non è un archivio: ") + file);
  QString cartella = scelto.absolutePath();
  if (!QFileInfo(cartella).isDir())
    return Fallito(CodiceEsito::NonCreato, QStringLiteral("cartella assente: ") + cartella);
  QString temporaneo = NomeTemporaneo(cartella);
  if (temporaneo.isEmpty())
    return Fallito(CodiceEsito::NonCreato, QStringLiteral("nessun nome temporaneo libero"));

  Esito esito = CreaDocumento(temporaneo, riga);
  if (esito.Ok() && !Sincronizza(temporaneo, 0))
    esito = Fallito(CodiceEsito::NonCreato, QStringLiteral("sync non riuscito: ") + temporaneo);
  if (!esito.Ok()) {
    RimuoviTemporaneo(temporaneo);
    return esito;
  }
  // Never replaces: a file that took the name meanwhile stays as it is.
  QFile documento(temporaneo);
  if (!documento.rename(scelto.absoluteFilePath())) {
    QString motivo = documento.errorString();
    RimuoviTemporaneo(temporaneo);
    return Fallito(CodiceEsito::NonCreato, motivo);
  }
  Sincronizza(cartella, O_DIRECTORY);
  return {};
}

Esito SalvaArchivio(const QString& file, const RigaArchivio& riga) {
  platform::Database db;
  db.SetDatabaseFile(file);
  if (!db.Connect()) return Fallito(CodiceEsito::NonModificabile, db.ErrorMessage());
  if (!db.BeginTransaction()) return Fallito(CodiceEsito::NonModificabile, db.ErrorMessage());
  auto fallito = [&](const QString& motivo) {
    db.Rollback();
    return Fallito(CodiceEsito::NonModificabile, motivo);
  };
  // Checked again inside the write transaction: the schema the write meets.
  if (!db.ReadSchema()) return fallito(db.ErrorMessage());
  if (auto motivo = SchemaAltrui(db.Schema())) return fallito(*motivo);
  auto rs = db.SQLSelect(QString::fromLatin1(kSelezione));
  if (!rs) return fallito(db.ErrorMessage());
  if (rs->AtEnd()) return fallito(QStringLiteral("nessuna riga"));
  if (!rs->Edit()) return fallito(rs->ErrorMessage());
  for (const auto& [colonna, valore] : ValoriRiga(riga))
    if (!rs->SetField(colonna, valore)) return fallito(rs->ErrorMessage());
  if (!rs->Update()) return fallito(rs->ErrorMessage());
  rs.reset();
  if (!db.Commit()) return fallito(db.ErrorMessage());
  return {};
}

Esito CaricaArchivio(const QString& file, int ultimoAnno, RigaArchivio* riga) {
  platform::Database db;
  db.SetDatabaseFile(file);
  if (!db.Connect()) return Fallito(CodiceEsito::NonApribile, db.ErrorMessage());
  if (auto motivo = SchemaAltrui(db.Schema())) return Fallito(CodiceEsito::NonApribile, *motivo);
  auto rs = db.SQLSelect(QString::fromLatin1(kSelezione));
  if (!rs) return Fallito(CodiceEsito::NonApribile, db.ErrorMessage());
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
  letta.Categoria = *categoria;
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
      auto t = Testo(*rs, kColonneTesto[b][c]);
      if (!t) return Fallito(CodiceEsito::NonApribile, ColonnaNonValida(kColonneTesto[b][c]));
      *campi[c] = *t;
    }
  }
  *riga = std::move(letta);
  return {};
}

bool StessoArchivio(const QString& a, const QString& b) {
  QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace quotavia
