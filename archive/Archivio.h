#pragma once

// Document files: one calculation's inputs as the single row of table
// Archivio in an SQLite file ("Archivio di Quotavia", ".qvarc").
//
// The window turns its controls into a RigaArchivio and back; the three
// operations below do the file work and answer with an Esito whose
// Messaggio() is the text the window shows (empty on success). Each call
// opens its own connection and closes it before returning.
//
//   SalvaconnomeArchivio  save as: a new file only, built beside the chosen
//                         name and renamed onto it when complete
//   SalvaArchivio         save in place: the row rewritten in one transaction
//   CaricaArchivio        open: the row, fully checked before it is returned

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "database/Database.h"

namespace quotavia {

// One block of the window: index 0 the advance (columns ...AP), 1 the balance (...AC).
struct BloccoArchivio {
  QString MesiTit;
  QString MesiPens;
  QString MesiColl;
  // Written: the income field's text, stored as bare digits. Read: the stored text.
  QString Reddito;

  bool operator==(const BloccoArchivio&) const = default;
};

struct RigaArchivio {
  int Categoria = 0;  // 0 "Artigiano", else "Commerciante": written and read as 1
  QString DatiAnag;
  int Anno = 0;  // the year popup's index (0 is 2003)
  bool NoAnz = false;
  std::array<BloccoArchivio, 2> Blocco;

  bool operator==(const RigaArchivio&) const = default;
};

enum class CodiceEsito {
  Ok,
  GiaEsiste,        // save as: the chosen file already is a database
  NonCreato,        // save as failed; nothing left behind, nothing overwritten
  NonModificabile,  // save failed; the file keeps its previous row
  NonApribile,      // load refused: not one of our documents, or unreadable
  AnnoNonGestito,   // load refused: a year beyond the table of years
};

struct Esito {
  CodiceEsito Codice = CodiceEsito::Ok;
  QString Motivo;  // what went wrong, for a developer; never shown as the message
  int Sqlite = 0;  // SQLite's extended result code behind it, when SQLite said no

  bool Ok() const { return Codice == CodiceEsito::Ok; }
  // The message the window shows, or empty.
  QString Messaggio() const;
};

// The messages, word for word.
inline constexpr const char* kMsgGiaEsiste = "L'archivio già esiste";
inline constexpr const char* kMsgNonCreato = "Archivio non creato";
inline constexpr const char* kMsgNonModificabile = "Archivio non modificabile";
inline constexpr const char* kMsgNonApribile = "L'archivio non può essere aperto";
inline constexpr const char* kMsgAnnoNonGestito =
    "Questa versione dell'applicazione non può gestire questo anno!";
inline constexpr const char* kMsgFileNonRiconosciuto = "File non riconosciuto!";

// The table statement, executed exactly as it stands.
inline constexpr const char* kCreaTabella =
    "CREATE TABLE Archivio ( Categoria INTEGER, DatiAnag TEXT, Anno INTEGER, CheckTipo INTEGER, "
    "MesiTitAP TEXT, MesiPensAP TEXT, MesiCollAP TEXT,  RedditoAP TEXT, MesiTitAC TEXT, "
    "MesiPensAC TEXT, MesiCollAC TEXT, RedditoAC TEXT); ";
inline constexpr const char* kSelezione = "select * from Archivio";

// The most indexes a document's file may hold: a save keeps each one up to
// date, and SQLite does not stop that work at the deadline.
inline constexpr int kIndiciMassimi = 100;

// The year code stored in Anno: 6 - i for i up to 6, i itself above. Its own inverse.
int ConvertiAnno(int value);

// The text stored for an income field's text: a whole number in bare digits.
QString RedditoDaSalvare(const QString& testo);

// Which file a name leads to, and its contents as last seen: device, inode,
// size and modification time, and the row as stored, column by column. A
// default one is no file. A change of permissions alone leaves it as it is.
struct IdentitaFile {
  quint64 Dispositivo = 0;
  quint64 Inode = 0;
  qint64 Dimensione = 0;
  qint64 ModificaS = 0;  // seconds and nanoseconds apart: any date fits
  qint64 ModificaNs = 0;
  database::RecordSet::Row Riga;

  // The same file with the same size and time, whatever its row.
  bool StessoFile(const IdentitaFile& altro) const {
    return Dispositivo == altro.Dispositivo && Inode == altro.Inode &&
           Dimensione == altro.Dimensione && ModificaS == altro.ModificaS &&
           ModificaNs == altro.ModificaNs;
  }
  bool operator==(const IdentitaFile&) const = default;
};

// Save as onto file, which must not exist yet; *identita (when given) is the new file's.
Esito SalvaconnomeArchivio(const QString& file, const RigaArchivio& riga,
                           IdentitaFile* identita = nullptr);
// Rewrites the first row of an existing document. With identita, only while
// file is still that file and its row the one last read or written; once
// saved, *identita is the file and the row as written.
Esito SalvaArchivio(const QString& file, const RigaArchivio& riga,
                    IdentitaFile* identita = nullptr);
// Reads the first row of file into *riga (left alone unless Ok). ultimoAnno is the
// last subscript of the table of years; *identita (when given) is the file's read.
Esito CaricaArchivio(const QString& file, int ultimoAnno, RigaArchivio* riga,
                     IdentitaFile* identita = nullptr);

// For tests: a step of an operation on file, where the test may change the
// file under it. Empty: nothing runs.
enum class Passo {
  PrimaDelNome,        // save as, before the new file gets its name
  PrimaDiConnettersi,  // save, after its first look at the file
  PrimaDelCommit,      // save, after the row is written, before it is committed
  DopoLaLettura,       // open, once the file is closed, before its identity is taken
};
void SetStepHookForTesting(std::function<void(Passo passo, const QString& file)> hook);
// For tests: true makes the sync of the named file or folder fail before it
// is tried. Empty: none fails.
void SetSyncFailsForTesting(std::function<bool(const QString& nome)> fails);

// Whether two names are one existing file (links, "." and ".." resolved). A
// name whose file does not exist is no file.
bool StessoArchivio(const QString& a, const QString& b);

}  // namespace quotavia
