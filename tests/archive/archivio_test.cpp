// Document files: the row written and read back, the year code, save as,
// save in place and load, and every way a file can let them down.
#include "archive/Archivio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "archive/FileTypes1.h"
#include "database/Database.h"
#include "tests/support/Helpers.h"

namespace {

using namespace quotavia;
using support::ReadAll;

constexpr int kUltimo = 10;  // last subscript of the table of years
const QString kData = QStringLiteral(ARCHIVE_DATA);

RigaArchivio Esempio() {
  RigaArchivio r;
  r.Categoria = 1;
  r.DatiAnag = QString::fromUtf8("Rossi Mario, via Roma 1");
  r.Anno = 7;
  r.NoAnz = true;
  r.Blocco[0] = {"8", "2", "4", "25000"};
  r.Blocco[1] = {"12", "", "0", "31000"};
  return r;
}

// A document's columns, in table order.
const QStringList kColonne = {"Categoria", "DatiAnag",   "Anno",       "CheckTipo",
                              "MesiTitAP", "MesiPensAP", "MesiCollAP", "RedditoAP",
                              "MesiTitAC", "MesiPensAC", "MesiCollAC", "RedditoAC"};

// What the file holds, column by column, as the sqlite3 command would show it.
struct Stored {
  int rows = 0;
  std::map<QString, QVariant> first;
};

Stored ReadStored(const QString& path) {
  Stored s;
  database::Database db;
  db.SetDatabaseFile(path);
  if (!db.Connect()) return s;
  auto count = db.SQLSelect("select count(*) as n from Archivio");
  if (count) s.rows = *count->Field("n")->IntegerValue();
  auto rs = db.SQLSelect("select * from Archivio");
  if (rs && !rs->AtEnd())
    for (const auto& c : kColonne) {
      auto f = rs->Field(c);
      if (!f) continue;
      if (f->kind() == database::DatabaseField::Kind::Integer) s.first[c] = *f->IntegerValue();
      if (f->kind() == database::DatabaseField::Kind::Text) s.first[c] = *f->StringValue();
    }
  return s;
}

class ArchivioTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  QString Fixture(const QString& name) {
    const QString copy = Path(name);
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(kData + '/' + name, copy)) << name.toStdString();
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
  }
  QString Saved(const QString& name, const RigaArchivio& r = Esempio()) {
    Esito e = SalvaconnomeArchivio(Path(name), r);
    EXPECT_TRUE(e.Ok()) << e.Motivo.toStdString();
    return Path(name);
  }
  // Nothing but the named files in the folder: no temporary leftovers.
  void ExpectOnly(const QStringList& names) {
    QStringList all =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList expected = names;
    all.sort();
    expected.sort();
    EXPECT_EQ(all, expected);
  }

  // The probe (another user, when we are root) may work in dir; false when
  // permissions cannot bite.
  bool LetTheProbeIn() {
    if (::geteuid() == 0 && QStandardPaths::findExecutable("setpriv").isEmpty()) return false;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    // Every folder above must let the other user through.
    for (QDir up(dir.path()); up.cdUp() && !up.isRoot();)
      QFile::setPermissions(up.path(), QFile::permissions(up.path()) | QFile::ExeOther);
    return true;
  }

  QTemporaryDir dir;
};

// ---------------------------------------------------------------------------
// Year code and income text

TEST(ConvertiAnno, StoresTheCodeOfEachYearAndIsItsOwnInverse) {
  const int codes[11] = {6, 5, 4, 3, 2, 1, 0, 7, 8, 9, 10};
  for (int i = 0; i <= kUltimo; ++i) {
    EXPECT_EQ(ConvertiAnno(i), codes[i]) << "year " << 2003 + i;
    EXPECT_EQ(ConvertiAnno(ConvertiAnno(i)), i);
  }
}

TEST(RedditoDaSalvare, IsAWholeNumberInBareDigits) {
  const std::pair<const char*, const char*> cases[] = {{"25000", "25000"},
                                                       {"25.000,00", "25000"},
                                                       {"123.456.789,00", "123456789"},
                                                       {"999999999", "999999999"},
                                                       {"12,49", "12"},
                                                       {"12,50", "13"},
                                                       {"35000.50", "35001"},
                                                       {"35.000", "35000"},
                                                       {"", "0"},
                                                       {"abc", "0"}};
  for (const auto& [typed, stored] : cases)
    EXPECT_EQ(RedditoDaSalvare(typed), QString(stored)) << typed;
}

// ---------------------------------------------------------------------------
// Round trips

TEST_F(ArchivioTest, EveryFieldComesBackAsWritten) {
  const QString hostile[] = {
      QString::fromUtf8("O'Brien \"Bob\"; DROP TABLE Archivio; --"),
      QString::fromUtf8("àèéìòù ÀÈÉ ß ñ € – “quote” 😀👨‍👩‍👧"),
      QString::fromUtf8("riga 1\nriga 2\r\n\ttab"),
      QString::fromUtf8("%s %d \\ \\0 ? ?1 :name @x $y"),
      QString(10000, QChar(u'é')) + QString::fromUtf8("😀"),
      QString(40000, QChar(u'山')),  // 40,000 characters of three bytes
      QString::fromUtf8("😀").repeated(30000),
      QString(),
  };
  int n = 0;
  for (const QString& text : hostile) {
    RigaArchivio r = Esempio();
    r.DatiAnag = text;
    r.Blocco[1].MesiPens = text.left(20);
    const QString file = Saved(QStringLiteral("doc%1.qvarc").arg(n++), r);
    RigaArchivio back;
    Esito e = CaricaArchivio(file, kUltimo, &back);
    ASSERT_TRUE(e.Ok()) << e.Motivo.toStdString();
    EXPECT_EQ(back.DatiAnag.toUtf8(), text.toUtf8());
    EXPECT_EQ(back.Blocco[1].MesiPens.toUtf8(), text.left(20).toUtf8());
    EXPECT_EQ(back.Categoria, 1);
    EXPECT_EQ(back.Anno, 7);
    EXPECT_TRUE(back.NoAnz);
    EXPECT_EQ(back.Blocco[0].MesiTit, "8");
    EXPECT_EQ(back.Blocco[0].MesiPens, "2");
    EXPECT_EQ(back.Blocco[0].MesiColl, "4");
    EXPECT_EQ(back.Blocco[0].Reddito, "25000");
    EXPECT_EQ(back.Blocco[1].MesiTit, "12");
    EXPECT_EQ(back.Blocco[1].MesiColl, "0");
    EXPECT_EQ(back.Blocco[1].Reddito, "31000");
  }
}

TEST_F(ArchivioTest, EmptyMonthsAndAnArtisanWithoutFlagRoundTrip) {
  RigaArchivio r;  // every text empty, Artigiano, 2003, flag off
  r.Blocco[0].Reddito = "";
  const QString file = Saved("vuoti.qvarc", r);
  Stored s = ReadStored(file);
  EXPECT_EQ(s.first["MesiTitAP"], QString(""));
  EXPECT_EQ(s.first["MesiCollAC"], QString(""));
  EXPECT_EQ(s.first["RedditoAP"], QString("0"));
  RigaArchivio back = Esempio();
  ASSERT_TRUE(CaricaArchivio(file, kUltimo, &back).Ok());
  for (const auto& b : back.Blocco) {
    EXPECT_TRUE(b.MesiTit.isEmpty());
    EXPECT_TRUE(b.MesiPens.isEmpty());
    EXPECT_TRUE(b.MesiColl.isEmpty());
    EXPECT_EQ(b.Reddito, "0");
  }
  EXPECT_EQ(back.Categoria, 0);
  EXPECT_EQ(back.Anno, 0);
  EXPECT_FALSE(back.NoAnz);
}

TEST_F(ArchivioTest, YearCodesBothWays) {
  for (int i = 0; i <= kUltimo; ++i) {
    RigaArchivio r = Esempio();
    r.Anno = i;
    const QString file = Saved(QStringLiteral("y%1.qvarc").arg(i), r);
    EXPECT_EQ(ReadStored(file).first["Anno"], ConvertiAnno(i)) << "year " << 2003 + i;
    RigaArchivio back;
    ASSERT_TRUE(CaricaArchivio(file, kUltimo, &back).Ok());
    EXPECT_EQ(back.Anno, i);
  }
  // 2003 stores 6, 2009 0, 2010 7, 2013 10.
  EXPECT_EQ(ReadStored(Path("y0.qvarc")).first["Anno"], 6);
  EXPECT_EQ(ReadStored(Path("y6.qvarc")).first["Anno"], 0);
  EXPECT_EQ(ReadStored(Path("y7.qvarc")).first["Anno"], 7);
  EXPECT_EQ(ReadStored(Path("y10.qvarc")).first["Anno"], 10);
}

TEST_F(ArchivioTest, TheFileHoldsTheTableAsDeclaredAndBareIncomeDigits) {
  RigaArchivio r = Esempio();
  r.Categoria = 1;
  r.Anno = 6;  // 2009
  r.Blocco[0].Reddito = "25.000,00";
  const QString file = Saved("plain.qvarc", r);
  QFile plain(Path("plain.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  EXPECT_EQ(QFileInfo(file).permissions(), plain.permissions()) << "as any file the user makes";
  Stored s = ReadStored(file);
  EXPECT_EQ(s.rows, 1);
  EXPECT_EQ(s.first["Categoria"], 1);
  EXPECT_EQ(s.first["Anno"], 0);
  EXPECT_EQ(s.first["RedditoAP"], QString("25000"));
  database::Database db;
  db.SetDatabaseFile(file);
  ASSERT_TRUE(db.Connect());
  auto rs = db.SQLSelect("select sql from sqlite_master where name = 'Archivio'");
  ASSERT_TRUE(rs && !rs->AtEnd());
  QString statement = QString::fromUtf8(kCreaTabella);
  EXPECT_EQ(*rs->Field("sql")->StringValue() + "; ", statement) << "executed as it stands";
  EXPECT_TRUE(statement.contains("MesiCollAP TEXT,  RedditoAP"));
  auto columns = db.SQLSelect("select group_concat(name, ',') as g from pragma_table_info(?)",
                              {QStringLiteral("Archivio")});
  ASSERT_TRUE(columns);
  EXPECT_EQ(columns->Field("g")->StringValue(), kColonne.join(','));
}

TEST_F(ArchivioTest, TheSqlite3CommandReadsASavedDocument) {
  const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
  if (sqlite3.isEmpty()) GTEST_SKIP() << "the sqlite3 command is not installed";
  RigaArchivio r = Esempio();
  r.DatiAnag = QString::fromUtf8("Verdi Anna; \"èé\"");
  const QString file = Saved("cli.qvarc", r);
  QProcess p;
  p.start(sqlite3, {"-batch", "-separator", "|", file,
                    "select Categoria, DatiAnag, Anno, CheckTipo, RedditoAP, RedditoAC, "
                    "typeof(Anno), typeof(RedditoAP) from Archivio; pragma integrity_check;"});
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8("1|Verdi Anna; \"èé\"|7|1|25000|31000|integer|text\nok\n"));
}

TEST_F(ArchivioTest, OnlyTheFirstOfSeveralRowsIsReadAndRewritten) {
  const QString file = Fixture("due-righe.qvarc");
  RigaArchivio first;
  ASSERT_TRUE(CaricaArchivio(file, kUltimo, &first).Ok());
  EXPECT_EQ(first.DatiAnag, "Sonda");
  RigaArchivio r = Esempio();
  ASSERT_TRUE(SalvaArchivio(file, r).Ok());
  EXPECT_EQ(ReadStored(file).rows, 2);
  RigaArchivio back;
  ASSERT_TRUE(CaricaArchivio(file, kUltimo, &back).Ok());
  EXPECT_EQ(back, Esempio());
  database::Database db;
  db.SetDatabaseFile(file);
  ASSERT_TRUE(db.Connect());
  auto second = db.SQLSelect("select DatiAnag from Archivio where DatiAnag = 'Seconda riga'");
  EXPECT_TRUE(second && !second->AtEnd()) << "the second row is left alone";
}

// ---------------------------------------------------------------------------
// Save as

TEST_F(ArchivioTest, SaveAsRefusesAnExistingDocumentAndLeavesItUntouched) {
  const QString file = Saved("old.qvarc");
  const QByteArray before = ReadAll(file);
  const QDateTime modified = QFileInfo(file).lastModified();
  RigaArchivio other = Esempio();
  other.DatiAnag = "altro";
  Esito e = SalvaconnomeArchivio(file, other);
  EXPECT_EQ(e.Codice, CodiceEsito::GiaEsiste);
  EXPECT_EQ(e.Messaggio(), QString::fromUtf8("L'archivio già esiste"));
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(QFileInfo(file).lastModified(), modified);
  ExpectOnly({"old.qvarc"});
}

TEST_F(ArchivioTest, SaveAsNeverOverwritesAFileThatIsNotADocument) {
  for (const char* name : {"testo.qvarc", "vuoto.qvarc", "troncato.qvarc"}) {
    const QString file = Fixture(name);
    const QByteArray before = ReadAll(file);
    Esito e = SalvaconnomeArchivio(file, Esempio());
    EXPECT_EQ(e.Codice, CodiceEsito::NonCreato) << name;
    EXPECT_EQ(e.Messaggio(), "Archivio non creato");
    EXPECT_EQ(ReadAll(file), before) << name;
  }
  QDir(dir.path()).mkdir("cartella.qvarc");
  EXPECT_EQ(SalvaconnomeArchivio(Path("cartella.qvarc"), Esempio()).Codice, CodiceEsito::NonCreato);
  ASSERT_TRUE(QFile::link(Path("nowhere"), Path("link.qvarc")));
  EXPECT_EQ(SalvaconnomeArchivio(Path("link.qvarc"), Esempio()).Codice, CodiceEsito::NonCreato);
  EXPECT_FALSE(QFileInfo::exists(Path("nowhere")));
  ExpectOnly({"testo.qvarc", "vuoto.qvarc", "troncato.qvarc", "cartella.qvarc", "link.qvarc"});
}

TEST_F(ArchivioTest, SaveAsIntoAFolderThatIsGoneFailsCleanly) {
  QDir(dir.path()).mkdir("gone");
  const QString file = Path("gone/x.qvarc");
  QDir(Path("gone")).removeRecursively();
  Esito e = SalvaconnomeArchivio(file, Esempio());
  EXPECT_EQ(e.Codice, CodiceEsito::NonCreato);
  EXPECT_FALSE(QFileInfo::exists(Path("gone")));
}

TEST_F(ArchivioTest, SaveAfterSaveAsKeepsOneRow) {
  const QString file = Saved("one.qvarc");
  RigaArchivio r = Esempio();
  for (int i = 0; i < 3; ++i) {
    r.DatiAnag = QStringLiteral("versione %1").arg(i);
    ASSERT_TRUE(SalvaArchivio(file, r).Ok());
  }
  Stored s = ReadStored(file);
  EXPECT_EQ(s.rows, 1);
  EXPECT_EQ(s.first["DatiAnag"], QString("versione 2"));
  ExpectOnly({"one.qvarc"});
}

// Companion files that a killed writer (a hot journal) or another SQLite
// program (a write-ahead log) left beside a name whose file was deleted.
QByteArray Companions(const QString& file, const QString& mode, const QStringList& suffixes,
                      QMap<QString, QByteArray>* left) {
  const QStringList steps =
      mode == "journal" ? QStringList{"PRAGMA synchronous = OFF", "BEGIN",
                                      "UPDATE Archivio SET DatiAnag = 'in corso'"}
                        : QStringList{"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                                      "UPDATE Archivio SET DatiAnag = 'dal log'"};
  return support::RunSqlite(file, steps, [&] {
    for (const QString& suffix : suffixes) (*left)[suffix] = ReadAll(file + suffix);
  });
}

TEST_F(ArchivioTest, StaleCompanionsNeverLeakIntoANewDocument) {
  struct Case {
    const char* what;
    const char* mode;
    QStringList suffixes;
  } cases[] = {{"hot journal", "journal", {"-journal"}},
               {"write-ahead log", "wal", {"-wal", "-shm"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RigaArchivio vecchia = Esempio();
    vecchia.DatiAnag = "documento cancellato";
    const QString file = Saved("riusato.qvarc", vecchia);
    QMap<QString, QByteArray> left;
    ASSERT_EQ(Companions(file, c.mode, c.suffixes, &left), QByteArray());
    for (const QString& suffix : c.suffixes)
      ASSERT_FALSE(left[suffix].isEmpty()) << suffix.toStdString();
    for (const QString& suffix : QStringList{"", "-journal", "-wal", "-shm"})
      QFile::remove(file + suffix);
    for (const QString& suffix : c.suffixes) {
      QFile f(file + suffix);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(left[suffix]);
    }

    RigaArchivio nuova = Esempio();
    nuova.DatiAnag = "documento nuovo";
    ASSERT_TRUE(SalvaconnomeArchivio(file, nuova).Ok());
    ExpectOnly({"riusato.qvarc"});
    RigaArchivio back;
    ASSERT_TRUE(CaricaArchivio(file, kUltimo, &back).Ok());
    EXPECT_EQ(back, nuova);
    EXPECT_EQ(ReadStored(file).rows, 1);
    QFile::remove(file);
  }
}

TEST_F(ArchivioTest, ACompanionThatCannotBeRemovedStopsTheSaveAs) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    const QString file = Path("nuovo.qvarc");
    // A folder with something in it: no unlink takes it away.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("nuovo.qvarc%1/dentro").arg(suffix)));
    Esito e = SalvaconnomeArchivio(file, Esempio());
    EXPECT_EQ(e.Codice, CodiceEsito::NonCreato);
    EXPECT_EQ(e.Messaggio(), "Archivio non creato");
    ExpectOnly({QStringLiteral("nuovo.qvarc%1").arg(suffix)});
    QDir(file + suffix).removeRecursively();
    QFile::remove(file);
  }
}

// Something takes the chosen name between the checks and the rename: it is
// never replaced, nor written through.
TEST_F(ArchivioTest, SaveAsNeverOverwritesANameTakenJustBeforeTheRename) {
  const QString target = Path("bersaglio");
  struct Case {
    const char* what;
    std::function<void(const QString&)> take;
    QStringList left;
  } cases[] = {
      {"a file",
       [](const QString& f) {
         QFile out(f);
         ASSERT_TRUE(out.open(QIODevice::WriteOnly));
         out.write("di un altro");
       },
       {"preso.qvarc"}},
      {"a document",
       [](const QString& f) { ASSERT_TRUE(QFile::copy(kData + "/documento.qvarc", f)); },
       {"preso.qvarc"}},
      {"a link to nowhere",
       [&](const QString& f) { ASSERT_TRUE(QFile::link(target, f)); },
       {"preso.qvarc"}},
      {"a link to a file",
       [&](const QString& f) {
         QFile out(target);
         ASSERT_TRUE(out.open(QIODevice::WriteOnly));
         out.write("di un altro");
         out.close();
         ASSERT_TRUE(QFile::link(target, f));
       },
       {"preso.qvarc", "bersaglio"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = Path("preso.qvarc");
    QByteArray before;
    SetStepHookForTesting([&](Passo passo, const QString& name) {
      if (passo != Passo::PrimaDelNome) return;
      EXPECT_EQ(name, file);
      c.take(name);
      before = ReadAll(name);
    });
    Esito e = SalvaconnomeArchivio(file, Esempio());
    SetStepHookForTesting({});
    EXPECT_EQ(e.Codice, CodiceEsito::NonCreato);
    EXPECT_EQ(e.Messaggio(), "Archivio non creato");
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(QFileInfo(file).isSymLink(), QString(c.what).startsWith("a link"));
    ExpectOnly(c.left);
    QFile::remove(file);
    QFile::remove(target);
  }
}

// A sync that fails, of the new file or of its folder: the save as fails,
// and neither the file nor its temporary name is left behind.
TEST_F(ArchivioTest, AFailedSyncOfTheFileOrItsFolderFailsTheSaveAs) {
  const QString file = Path("sincronizzato.qvarc");
  struct Case {
    const char* what;
    std::function<bool(const QString&)> fails;
  } cases[] = {
      {"the file", [&](const QString& nome) { return nome.startsWith(dir.path() + "/."); }},
      {"the folder", [&](const QString& nome) { return nome == dir.path(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int failed = 0;
    SetSyncFailsForTesting([&](const QString& nome) {
      const bool fails = c.fails(nome);
      failed += fails;
      return fails;
    });
    Esito e = SalvaconnomeArchivio(file, Esempio());
    SetSyncFailsForTesting({});
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(e.Codice, CodiceEsito::NonCreato);
    EXPECT_TRUE(e.Motivo.startsWith("sync non riuscito")) << e.Motivo.toStdString();
    ExpectOnly({});
  }
  EXPECT_TRUE(SalvaconnomeArchivio(file, Esempio()).Ok()) << "the name is free again";
}

// A save as that is killed by nothing: under a small file-size limit the
// write fails, the save reports it and leaves no temporary file.
TEST_F(ArchivioTest, AFileSizeLimitFailsTheSaveCleanly) {
  const QString doc = Saved("limite.qvarc");
  const QByteArray before = ReadAll(doc);
  auto probe = [](const QString& op, const QString& file) {
    QProcess p;
    p.setChildProcessModifier([] {
      const rlimit small{1024, 1024};
      ::setrlimit(RLIMIT_FSIZE, &small);
    });
    p.start(QStringLiteral(ARCHIVE_PROBE), {op, file});
    if (!p.waitForFinished(20000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1000 - p.exitCode();
  };
  EXPECT_EQ(probe("salvaconnome", Path("nuovo.qvarc")), int(CodiceEsito::NonCreato));
  {
    // The journal of a save grows beyond the limit too.
    database::Database db;
    db.SetDatabaseFile(doc);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("UPDATE Archivio SET DatiAnag = ?"),
                              {QString(3000, QChar('x'))}));
  }
  const QByteArray grown = ReadAll(doc);
  EXPECT_EQ(probe("salva", doc), int(CodiceEsito::NonModificabile));
  EXPECT_EQ(ReadAll(doc), grown);
  ExpectOnly({"limite.qvarc"});
  EXPECT_NE(before, grown);
}

// The longest path that SQLite opens, found by trying.
int LongestSqlitePath(const QString& folder) {
  int longest = 0;
  for (int n = 1; n < 250; ++n) {
    const QString file = folder + '/' + QString(n, QChar('n'));
    database::Database db;
    db.SetDatabaseFile(file);
    const bool ok = db.CreateDatabaseFile() && db.SQLExecute(QStringLiteral("CREATE TABLE t (x)"));
    db.SetDatabaseFile({});
    QFile::remove(file);
    if (!ok) break;
    longest = QFile::encodeName(file).size();
  }
  return longest;
}

TEST_F(ArchivioTest, SaveAsWorksWhereverSqliteOpensTheName) {
  // A deep folder, well past 400 characters.
  QString folder = dir.path();
  while (folder.size() < 400) folder += '/' + QString(40, QChar('c'));
  ASSERT_TRUE(QDir().mkpath(folder));
  const int longest = LongestSqlitePath(folder);
  ASSERT_GT(longest, folder.size() + 20) << "the folder leaves room for a name";
  ASSERT_LT(longest, 4000) << "SQLite bounds its paths";

  // The longest name in that folder, and a short name in a folder one level deeper.
  const QString lungo =
      folder + '/' + QString(longest - folder.size() - 7, QChar('d')) + QStringLiteral(".qvarc");
  QString deeper = folder + '/' + QString(longest - folder.size() - 9, QChar('e'));
  ASSERT_TRUE(QDir().mkpath(deeper));
  const QString corto = deeper + QStringLiteral("/x.qvarc");
  for (const QString& file : {lungo, corto}) {
    SCOPED_TRACE(file.size());
    ASSERT_EQ(QFile::encodeName(file).size(), longest);
    Esito e = SalvaconnomeArchivio(file, Esempio());
    ASSERT_TRUE(e.Ok()) << e.Motivo.toStdString();
    ASSERT_TRUE(SalvaArchivio(file, Esempio()).Ok());
    RigaArchivio back;
    ASSERT_TRUE(CaricaArchivio(file, kUltimo, &back).Ok());
    EXPECT_EQ(back, Esempio());
    EXPECT_EQ(QDir(QFileInfo(file).path())
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              1);
  }
  // One byte more and SQLite could never open the document again: refused.
  const QString troppo = QString(lungo).insert(folder.size() + 1, QChar('d'));
  EXPECT_EQ(SalvaconnomeArchivio(troppo, Esempio()).Codice, CodiceEsito::NonCreato);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(lungo).fileName()});
}

// ---------------------------------------------------------------------------
// Save in place

TEST_F(ArchivioTest, SaveRefusesFilesItCannotRewrite) {
  const QString deleted = Saved("deleted.qvarc");
  QFile::remove(deleted);
  QDir(dir.path()).mkdir("gone");
  const QString orphan = Saved("gone/x.qvarc");
  QDir(Path("gone")).removeRecursively();
  struct Case {
    const char* name;
    QString file;
  } cases[] = {{"deleted document", deleted},
               {"text file", Fixture("testo.qvarc")},
               {"empty file", Fixture("vuoto.qvarc")},
               {"table lost", Fixture("senza-tabella.qvarc")},
               {"no row", Fixture("senza-righe.qvarc")},
               {"column missing", Fixture("senza-colonna.qvarc")},
               {"trigger planted", Fixture("trigger.qvarc")},
               {"Archivio a view", Fixture("vista.qvarc")},
               {"folder gone", orphan}};
  for (const auto& c : cases) {
    const QByteArray before = ReadAll(c.file);
    Esito e = SalvaArchivio(c.file, Esempio());
    EXPECT_EQ(e.Codice, CodiceEsito::NonModificabile) << c.name;
    EXPECT_EQ(e.Messaggio(), "Archivio non modificabile") << c.name;
    EXPECT_FALSE(e.Motivo.isEmpty()) << c.name;
    EXPECT_EQ(ReadAll(c.file), before) << c.name;
  }
  EXPECT_FALSE(QFileInfo::exists(deleted)) << "save creates no file";
  EXPECT_FALSE(QFileInfo::exists(Path("gone"))) << "nor a folder";
  RigaArchivio riga;
  EXPECT_EQ(CaricaArchivio(orphan, kUltimo, &riga).Codice, CodiceEsito::NonApribile);
  EXPECT_EQ(CaricaArchivio(deleted, kUltimo, &riga).Codice, CodiceEsito::NonApribile);
}

TEST_F(ArchivioTest, AFailedStepLeavesTheWholeOldRow) {
  const QString file = Saved("guarded.qvarc");
  // A value beyond what a connection takes: the update fails after the select.
  RigaArchivio r = Esempio();
  r.DatiAnag = QString(database::Database::kMaxValueBytes + 1, QChar('x'));
  r.Blocco[0].Reddito = "1";
  Esito e = SalvaArchivio(file, r);
  EXPECT_EQ(e.Codice, CodiceEsito::NonModificabile);
  EXPECT_EQ(e.Sqlite, SQLITE_TOOBIG) << e.Motivo.toStdString();
  RigaArchivio back;
  ASSERT_TRUE(CaricaArchivio(file, kUltimo, &back).Ok());
  EXPECT_EQ(back, Esempio());
}

// Opens file, then saves Esempio() into it, each timed: a document refused
// must be refused within the operation's deadline, with nothing read and the
// file left as it was.
struct ApertoESalvato {
  Esito aperto;
  RigaArchivio letta;
  Esito salvato;
};
ApertoESalvato ApriESalva(const QString& file) {
  ApertoESalvato r;
  const QByteArray before = ReadAll(file);
  r.letta.DatiAnag = "intatto";
  QElapsedTimer clock;
  clock.start();
  // The deadline, and what one check of it and the close after it may run past.
  constexpr int kEntro = database::Database::kDeadlineMs + 500;
  r.aperto = CaricaArchivio(file, kUltimo, &r.letta);
  EXPECT_LT(clock.restart(), kEntro) << "open";
  r.salvato = SalvaArchivio(file, Esempio());
  EXPECT_LT(clock.elapsed(), kEntro) << "save";
  if (!r.aperto.Ok()) {
    EXPECT_EQ(r.letta.DatiAnag, "intatto") << "nothing read on a refusal";
  }
  if (!r.salvato.Ok()) {
    EXPECT_EQ(ReadAll(file), before) << "a refused save writes nothing";
  }
  return r;
}

// A document's schema is ours alone: any trigger or view, or an Archivio that
// is not a plain table, refuses the document on open and on save, at once and
// with the file left as it was.
TEST_F(ArchivioTest, PlantedTriggersAndViewsAreRefusedOnOpenAndSave) {
  const QString kRecursive = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";
  const QString kBase = "ALTER TABLE Archivio RENAME TO Base";
  struct Case {
    const char* name;
    QStringList statements;
  } cases[] = {
      {"trigger deleting the row after an update",
       {"CREATE TRIGGER t AFTER UPDATE ON Archivio BEGIN DELETE FROM Archivio; END"}},
      {"trigger rewriting the row",
       {"CREATE TRIGGER t AFTER UPDATE ON Archivio BEGIN UPDATE Archivio SET DatiAnag = 'x'; END"}},
      {"trigger that never ends",
       {"CREATE TRIGGER t BEFORE UPDATE ON Archivio BEGIN SELECT count(*) FROM (" + kRecursive +
        "SELECT x FROM c); END"}},
      {"trigger copying into a hidden table",
       {"CREATE TABLE Nascosta AS SELECT * FROM Archivio",
        "CREATE TRIGGER t AFTER UPDATE ON Archivio BEGIN INSERT INTO Nascosta SELECT * FROM "
        "Archivio; END"}},
      {"trigger on another table",
       {"CREATE TABLE Altra (x)", "CREATE TRIGGER t AFTER INSERT ON Altra BEGIN SELECT 1; END"}},
      {"view beside the table", {"CREATE VIEW v AS SELECT * FROM Archivio"}},
      {"Archivio a view", {kBase, "CREATE VIEW Archivio AS SELECT * FROM Base"}},
      {"Archivio a recursive view",
       {kBase, "CREATE VIEW Archivio AS " + kRecursive + "SELECT Base.* FROM Base, c"}},
      {"Archivio a view of huge text",
       {kBase,
        "CREATE VIEW Archivio AS SELECT Categoria, printf('%.*c', 900000000, 'x') AS DatiAnag, "
        "Anno, CheckTipo, MesiTitAP, MesiPensAP, MesiCollAP, RedditoAP, MesiTitAC, MesiPensAC, "
        "MesiCollAC, RedditoAC FROM Base"}},
      {"Archivio a virtual table",
       {kBase,
        "CREATE VIRTUAL TABLE Archivio USING fts4(Categoria, DatiAnag, Anno, CheckTipo, "
        "MesiTitAP, MesiPensAP, MesiCollAP, RedditoAP, MesiTitAC, MesiPensAC, MesiCollAC, "
        "RedditoAC)",
        "INSERT INTO Archivio SELECT * FROM Base"}},
      {"Archivio a virtual table, its statement disguised",
       {kBase,
        "CREATE VIRTUAL TABLE Archivio USING fts4(Categoria, DatiAnag, Anno, CheckTipo, "
        "MesiTitAP, MesiPensAP, MesiCollAP, RedditoAP, MesiTitAC, MesiPensAC, MesiCollAC, "
        "RedditoAC)",
        "INSERT INTO Archivio SELECT * FROM Base", "PRAGMA writable_schema = ON",
        "UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL TABLE', "
        "'create/* table */virtual  --\n table') WHERE name = 'Archivio'"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Saved(QStringLiteral("piantato%1.qvarc").arg(n++));
    // Planted with a connection of another program's.
    ASSERT_EQ(support::RunSqlite(file, c.statements), QByteArray());
    const ApertoESalvato r = ApriESalva(file);
    EXPECT_EQ(r.aperto.Codice, CodiceEsito::NonApribile) << r.aperto.Motivo.toStdString();
    EXPECT_EQ(r.salvato.Codice, CodiceEsito::NonModificabile) << r.salvato.Motivo.toStdString();
    EXPECT_EQ(r.salvato.Messaggio(), "Archivio non modificabile");
  }
}

// Archivio of file made again by create (its twelve columns first, then
// what create adds), the row kept; then the statements.
void Ricrea(const QString& file, const QString& aggiunte, const QStringList& poi = {}) {
  database::Database db;
  db.SetDatabaseFile(file);
  ASSERT_TRUE(db.Connect());
  QString create = QString::fromUtf8(kCreaTabella);
  create.replace("TABLE Archivio", "TABLE Nuova");
  create.replace("RedditoAC TEXT)", "RedditoAC TEXT" + aggiunte + ")");
  ASSERT_TRUE(db.SQLExecute(create)) << db.ErrorMessage().toStdString();
  const QString colonne = kColonne.join(", ");
  ASSERT_TRUE(
      db.SQLExecute("INSERT INTO Nuova (" + colonne + ") SELECT " + colonne + " FROM Archivio"))
      << db.ErrorMessage().toStdString();
  ASSERT_TRUE(db.SQLExecute("DROP TABLE Archivio"));
  ASSERT_TRUE(db.SQLExecute("ALTER TABLE Nuova RENAME TO Archivio"));
  for (const QString& statement : poi)
    ASSERT_TRUE(db.SQLExecute(statement)) << statement.toStdString();
}

// A document's schema computes nothing when its row is read or written: a
// generated column, or an index on an expression or with a WHERE, refuses
// the document on open and on save; a CHECK constraint is never evaluated.
// Each answers at once, though SQLite would spend a minute on one of them.
// Plain indexes are kept up to date by a save in work SQLite does not stop
// at its deadline (thousands took seconds): a document holds a few at most.
TEST_F(ArchivioTest, SchemasThatComputeAreRefusedOrInert) {
  // About a minute of work for SQLite in one function call, once CheckTipo
  // is 1: the documents below are built with 0, and saved with 1.
  const QString kCosto =
      "instr(printf('%.*c', CheckTipo * 3000000, 'a'), printf('%.*c', CheckTipo * 1500000, "
      "'a') || 'b')";
  const QString kLike =
      "printf('%.*c', CheckTipo * 3000000, 'a') NOT LIKE '%' || "
      "printf('%.*c', CheckTipo * 1500000, 'a') || 'b'";
  auto indici = [](int quanti) {
    QStringList statements;
    for (int i = 0; i < quanti; ++i)
      statements << QStringLiteral("CREATE INDEX i%1 ON Archivio (Anno)").arg(i);
    return statements;
  };
  struct Case {
    const char* name;
    QString aggiunte;  // to the table's statement
    QStringList poi;
    bool rifiutato;
  } cases[] = {
      {"virtual generated column",
       {},
       {"ALTER TABLE Archivio ADD COLUMN Costo INTEGER AS (instr(printf('%.*c', 3000000, 'a'), "
        "printf('%.*c', 1500000, 'a') || 'b')) VIRTUAL"},
       true},
      {"stored generated column", ", Costo INTEGER AS (" + kCosto + ") STORED", {}, true},
      {"index on an expression", {}, {"CREATE INDEX i ON Archivio (Anno, " + kCosto + ")"}, true},
      {"partial index", {}, {"CREATE INDEX i ON Archivio (Anno) WHERE " + kCosto + " >= 0"}, true},
      {"partial index with LIKE", {}, {"CREATE INDEX i ON Archivio (Anno) WHERE " + kLike}, true},
      {"CHECK constraint", ", CHECK (" + kCosto + " >= 0)", {}, false},
      {"CHECK constraint on a column with LIKE", ", Extra TEXT CHECK (" + kLike + ")", {}, false},
      {"plain constraints, indexes and defaults",
       ", Extra TEXT NOT NULL DEFAULT 'x' COLLATE NOCASE, Altro INTEGER UNIQUE DEFAULT -1",
       {"CREATE INDEX i ON Archivio (Anno, DatiAnag COLLATE NOCASE DESC)",
        "CREATE UNIQUE INDEX u ON Archivio (MesiTitAP, RedditoAC)"},
       false},
      {"as many plain indexes as a document may hold", {}, indici(kIndiciMassimi), false},
      {"one plain index more", {}, indici(kIndiciMassimi + 1), true},
  };
  RigaArchivio senzaCosto = Esempio();
  senzaCosto.NoAnz = false;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Saved(QStringLiteral("calcolo%1.qvarc").arg(n++), senzaCosto);
    Ricrea(file, c.aggiunte, c.poi);
    const ApertoESalvato r = ApriESalva(file);
    if (c.rifiutato) {
      EXPECT_EQ(r.aperto.Codice, CodiceEsito::NonApribile) << r.aperto.Motivo.toStdString();
      EXPECT_EQ(r.salvato.Codice, CodiceEsito::NonModificabile) << r.salvato.Motivo.toStdString();
    } else {
      EXPECT_TRUE(r.aperto.Ok()) << r.aperto.Motivo.toStdString();
      EXPECT_EQ(r.letta, senzaCosto);
      EXPECT_TRUE(r.salvato.Ok()) << r.salvato.Motivo.toStdString();
      RigaArchivio riga;
      ASSERT_TRUE(CaricaArchivio(file, kUltimo, &riga).Ok());
      EXPECT_EQ(riga, Esempio());
    }
  }
}

// Schemas that take SQLite about a second to read (made by
// data/make-large-schemas.py): an open and a save each answer within one
// deadline, however many statements they run. Timed, so run with no other
// test beside it.
TEST_F(ArchivioTest, LargeSchemasAnswerWithinOneDeadline) {
  for (const QString name : {"indici-15000.qvarc", "tabelle-1500x1990.qvarc"}) {
    SCOPED_TRACE(name.toStdString());
    const QString file = Path(name);
    {
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      const QByteArray bytes = qUncompress(ReadAll(kData + '/' + name + ".qz"));
      ASSERT_FALSE(bytes.isEmpty());
      out.write(bytes);
    }
    ApriESalva(file);
  }
}

// What a rollback journal (or a write-ahead log) beside file would turn it
// into: the pages of a document whose personal data are dati.
QByteArray CompagnoCon(const QString& file, const QString& dati, const char* suffisso) {
  const QString fonte = file + ".fonte";
  QFile::remove(fonte);
  EXPECT_TRUE(QFile::copy(file, fonte));
  database::Database db;
  db.SetDatabaseFile(fonte);
  EXPECT_TRUE(db.Connect());
  EXPECT_TRUE(db.SQLExecute("UPDATE Archivio SET DatiAnag = ?", {dati}));
  QByteArray bytes;
  if (QLatin1String(suffisso) == QLatin1String("-wal")) {
    // Committed into the log; read before the close folds it back.
    bytes = ReadAll(fonte + suffisso);
  } else {
    // The old pages go to the journal, which needs no syncs to be rolled back.
    EXPECT_TRUE(db.SQLExecute("PRAGMA synchronous = OFF"));
    EXPECT_TRUE(db.BeginTransaction());
    EXPECT_TRUE(db.SQLExecute("UPDATE Archivio SET DatiAnag = 'dopo'"));
    bytes = ReadAll(fonte + suffisso);
    EXPECT_TRUE(db.Rollback());
  }
  db.SetDatabaseFile({});
  for (const char* s : {"", "-journal", "-wal", "-shm"}) QFile::remove(fonte + s);
  EXPECT_FALSE(bytes.isEmpty());
  return bytes;
}

// A journal or write-ahead log beside a document is rolled into it by
// whoever opens it next, and the log's index decides what is read of the log:
// only one of the document owner's own, a regular file with one name, as a
// save cut off by a crash leaves it. Any other is refused on open, on save and
// on save as, and nothing is touched: not the document, not the companion, not
// the owner's log beside a planted index.
TEST_F(ArchivioTest, CompanionsPlantedBesideADocument) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    const char* suffisso;
    const char* modo;  // "proprio", "altrui", "link", "due nomi"
    bool wal = false;  // the document in WAL mode
  } cases[] = {
      {"journal left by a crash", "-journal", "proprio"},
      {"log left by a crash", "-wal", "proprio", true},
      {"journal of another user", "-journal", "altrui"},
      {"log of another user", "-wal", "altrui", true},
      {"journal as a link", "-journal", "link"},
      {"log as a link", "-wal", "link", true},
      {"journal with a second name", "-journal", "due nomi"},
      {"log with a second name", "-wal", "due nomi", true},
      {"log index of another user", "-shm", "altrui", true},
      {"log index as a link", "-shm", "link", true},
      {"log index with a second name", "-shm", "due nomi", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString modo = QLatin1String(c.modo);
    if (modo == "altrui" && !root) {
      std::cout << "skipped (not root, no file of another user): " << c.name << "\n";
      continue;
    }
    QDir(dir.path()).mkdir(QString::number(n));
    const QString file = Path(QStringLiteral("%1/mio.qvarc").arg(n++));
    Saved(QFileInfo(file).dir().dirName() + "/mio.qvarc");
    if (c.wal) {
      database::Database db;
      db.SetDatabaseFile(file);
      ASSERT_TRUE(db.Connect());
      ASSERT_TRUE(db.SQLExecute("PRAGMA journal_mode = WAL"));
    }
    const QString compagno = file + c.suffisso;
    // Beside a planted log index, the owner's own log holds the latest
    // commit; the index planted says the log is empty.
    const bool indice = QLatin1String(c.suffisso) == QLatin1String("-shm");
    QByteArray log;
    if (indice) {
      log = CompagnoCon(file, "ultimo", "-wal");
      QFile f(file + "-wal");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(log);
    }
    const QByteArray bytes =
        indice ? QByteArray(32768, '\0') : CompagnoCon(file, "altrui", c.suffisso);
    const QString scritto = modo == "link" || modo == "due nomi" ? file + ".altro" : compagno;
    {
      QFile f(scritto);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    if (modo == "altrui") {
      ASSERT_EQ(::chown(QFile::encodeName(compagno), 65534, 65534), 0);
    } else if (modo == "link") {
      ASSERT_TRUE(QFile::link(scritto, compagno));
    } else if (modo == "due nomi") {
      ASSERT_EQ(::link(QFile::encodeName(scritto), QFile::encodeName(compagno)), 0);
    }

    const QByteArray before = ReadAll(file);
    RigaArchivio riga;
    Esito e = CaricaArchivio(file, kUltimo, &riga);
    if (modo == "proprio") {
      ASSERT_TRUE(e.Ok()) << e.Motivo.toStdString();
      EXPECT_EQ(riga.DatiAnag, "altrui") << "rolled into the document, as SQLite does";
      EXPECT_FALSE(QFileInfo::exists(compagno));
      EXPECT_TRUE(SalvaArchivio(file, Esempio()).Ok());
      continue;
    }
    EXPECT_EQ(e.Codice, CodiceEsito::NonApribile) << e.Motivo.toStdString();
    EXPECT_EQ(riga, RigaArchivio());
    // Reached through a link, the companion beside the file itself counts.
    const QString collegamento = file + ".link.qvarc";
    ASSERT_TRUE(QFile::link(file, collegamento));
    EXPECT_EQ(CaricaArchivio(collegamento, kUltimo, &riga).Codice, CodiceEsito::NonApribile);
    e = SalvaArchivio(file, Esempio());
    EXPECT_EQ(e.Codice, CodiceEsito::NonModificabile) << e.Motivo.toStdString();
    e = SalvaconnomeArchivio(file, Esempio());
    EXPECT_FALSE(e.Ok());
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(QFileInfo(compagno).isSymLink() || QFileInfo(compagno).isFile());
    EXPECT_EQ(ReadAll(compagno), bytes) << "left as it was";
    if (indice) {
      EXPECT_EQ(ReadAll(file + "-wal"), log) << "the owner's log kept";
      // Once the planted index is gone, the latest commit is read.
      ASSERT_TRUE(QFile::remove(compagno));
      ASSERT_TRUE(CaricaArchivio(file, kUltimo, &riga).Ok());
      EXPECT_EQ(riga.DatiAnag, "ultimo");
    }
  }
}

// Save writes only into the file as the window read or last wrote it, and
// replaces only the row it read or wrote: not another file that took its
// name (even one given the same inode, or a copy of it), nor a row another
// program wrote, however the file looks afterwards.
TEST_F(ArchivioTest, SaveRefusesAFileChangedSinceItWasRead) {
  RigaArchivio altra = Esempio();
  altra.DatiAnag = "di un altro cliente";
  const QString altro = Saved("altro.qvarc", altra);
  const QString file = Path("cliente.qvarc");
  auto scrivi = [](const QString& nome, const QByteArray& bytes) {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  auto riscrivi = [&](database::Database& db) {
    ASSERT_TRUE(db.SQLExecute("UPDATE Archivio SET DatiAnag = 'Rossi Maria'"));
  };
  auto riscriviRiga = [&] {
    database::Database db;
    db.SetDatabaseFile(file);
    ASSERT_TRUE(db.Connect());
    riscrivi(db);
  };
  auto tempo = [&](const struct timespec& t) {
    const struct timespec tempi[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file), tempi, 0), 0);
  };
  // Another program that keeps the document open in WAL mode: its commits
  // stay in the log, and the file's size and time do not move.
  std::unique_ptr<database::Database> scrittore;
  struct Case {
    const char* name;
    std::function<void()> cambia;
    bool rifiutato;
    std::function<void()> prima = [] {};  // before the open
    std::optional<Passo> durante = {};    // the change made inside the open or save
  } cases[] = {
      {"deleted, another document copied to its name",
       [&] {
         QFile::remove(file);
         QFile::copy(altro, file);
       },
       true},
      {"another document copied over it", [&] { scrivi(file, ReadAll(altro)); }, true},
      {"its row rewritten by another program", riscriviRiga, true},
      {"its row rewritten, its time put back",
       [&] {
         struct stat st {};
         ASSERT_EQ(::stat(QFile::encodeName(file), &st), 0);
         riscriviRiga();
         tempo(st.st_mtim);
       },
       true},
      {"its row rewritten between the open's close and its look at the file", riscriviRiga, true,
       [] {}, Passo::DopoLaLettura},
      {"its row rewritten by a program that keeps it open in WAL mode",
       [&] { riscrivi(*scrittore); }, true,
       [&] {
         scrittore = std::make_unique<database::Database>();
         scrittore->SetDatabaseFile(file);
         ASSERT_TRUE(scrittore->Connect());
         ASSERT_TRUE(scrittore->SQLExecute("PRAGMA journal_mode = WAL"));
       }},
      {"a copy of itself put in its place after the save's first look",
       [&] {
         ASSERT_TRUE(QFile::copy(file, file + ".copia"));
         ASSERT_TRUE(QFile::remove(file));
         ASSERT_TRUE(QFile::rename(file + ".copia", file));
       },
       true, [] {}, Passo::PrimaDiConnettersi},
      {"its permissions changed",
       [&] { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); }, false},
      // Seconds and nanoseconds apart: no count of nanoseconds overflows.
      {"its time after the year 2262", [] {}, false,
       [&] {
         tempo({10413792000, 5});
       }},
      {"nothing", [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(file);
    ASSERT_TRUE(SalvaconnomeArchivio(file, Esempio()).Ok());
    c.prima();
    QByteArray before;
    SetStepHookForTesting([&](Passo passo, const QString&) {
      if (passo != c.durante) return;
      c.cambia();
      before = ReadAll(file);
    });
    IdentitaFile identita;
    RigaArchivio riga;
    ASSERT_TRUE(CaricaArchivio(file, kUltimo, &riga, &identita).Ok());
    EXPECT_EQ(riga, Esempio());
    // The file system's clock ticks every few milliseconds.
    QThread::msleep(20);
    if (!c.durante) {
      c.cambia();
      before = ReadAll(file);
    }
    const IdentitaFile letta = identita;
    RigaArchivio nuova = Esempio();
    nuova.DatiAnag = "dalla finestra";
    Esito e = SalvaArchivio(file, nuova, &identita);
    SetStepHookForTesting({});
    if (c.rifiutato) {
      EXPECT_EQ(e.Codice, CodiceEsito::NonModificabile);
      EXPECT_EQ(ReadAll(file), before);
      EXPECT_EQ(identita, letta);
      scrittore.reset();
      continue;
    }
    ASSERT_TRUE(e.Ok()) << e.Motivo.toStdString();
    EXPECT_NE(identita, letta) << "the file as this save wrote it";
    // Saved again and again from the same window.
    QThread::msleep(20);
    nuova.DatiAnag = "ancora";
    ASSERT_TRUE(SalvaArchivio(file, nuova, &identita).Ok());
    ASSERT_TRUE(CaricaArchivio(file, kUltimo, &riga).Ok());
    EXPECT_EQ(riga.DatiAnag, "ancora");
  }
}

// A save cut off after its row is written and before its commit (here by a
// reader that keeps the file) is one whole failure: the old row stays.
TEST_F(ArchivioTest, ASaveCutOffBeforeItsCommitLeavesTheOldRow) {
  const QString file = Saved("interrotto.qvarc");
  IdentitaFile identita;
  RigaArchivio riga;
  ASSERT_TRUE(CaricaArchivio(file, kUltimo, &riga, &identita).Ok());
  const QByteArray before = ReadAll(file);
  database::Database lettore;
  SetStepHookForTesting([&](Passo passo, const QString&) {
    if (passo != Passo::PrimaDelCommit) return;
    lettore.SetDatabaseFile(file);
    ASSERT_TRUE(lettore.Connect());
    ASSERT_TRUE(lettore.SQLExecute("BEGIN"));
    ASSERT_TRUE(lettore.SQLSelect("select * from Archivio"));
  });
  RigaArchivio nuova = Esempio();
  nuova.DatiAnag = "mai scritto";
  const IdentitaFile letta = identita;
  Esito e = SalvaArchivio(file, nuova, &identita);
  SetStepHookForTesting({});
  EXPECT_EQ(e.Codice, CodiceEsito::NonModificabile);
  EXPECT_EQ(e.Sqlite & 0xff, SQLITE_BUSY) << e.Motivo.toStdString();
  EXPECT_EQ(identita, letta);
  ASSERT_TRUE(lettore.Rollback());
  lettore.SetDatabaseFile({});
  EXPECT_EQ(ReadAll(file), before);
  ASSERT_TRUE(SalvaArchivio(file, nuova, &identita).Ok()) << "the same save, once the file is free";
}

// A name that is no regular file (a FIFO, which would block whoever opens it
// to read) is refused at once by every operation.
TEST_F(ArchivioTest, ANamedPipeIsRefusedAtOnce) {
  const QString fifo = Path("tubo.qvarc");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
  auto lavoro = std::async(std::launch::async, [&] {
    RigaArchivio riga;
    return std::array<CodiceEsito, 3>{CaricaArchivio(fifo, kUltimo, &riga).Codice,
                                      SalvaArchivio(fifo, Esempio()).Codice,
                                      SalvaconnomeArchivio(fifo, Esempio()).Codice};
  });
  if (lavoro.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
    ADD_FAILURE() << "blocked on the FIFO";
    // A writer lets a blocked reader go on.
    while (lavoro.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
      const int fd = ::open(QFile::encodeName(fifo), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    return;
  }
  EXPECT_EQ(lavoro.get(),
            (std::array<CodiceEsito, 3>{CodiceEsito::NonApribile, CodiceEsito::NonModificabile,
                                        CodiceEsito::NonCreato}));
}

// Runs one operation in a process of its own, as an unprivileged user when we
// are root (root ignores permissions). Returns the result code.
int Probe(const QString& op, const QString& file) {
  QProcess p;
  if (::geteuid() == 0)
    p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                        QStringLiteral(ARCHIVE_PROBE), op, file});
  else
    p.start(QStringLiteral(ARCHIVE_PROBE), {op, file});
  if (!p.waitForFinished(20000)) return -1;
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Save writes into the file the document was opened from or last saved as,
// never into another file moved onto its name since.
TEST_F(ArchivioTest, SaveWritesOnlyIntoTheFileItHolds) {
  const QString file = Path("mio.qvarc");
  IdentitaFile salvato;
  ASSERT_TRUE(SalvaconnomeArchivio(file, Esempio(), &salvato).Ok());
  RigaArchivio letta;
  IdentitaFile aperto;
  ASSERT_TRUE(CaricaArchivio(file, kUltimo, &letta, &aperto).Ok());
  EXPECT_EQ(aperto, salvato);
  RigaArchivio nuova = Esempio();
  nuova.DatiAnag = "cambiata";
  ASSERT_TRUE(SalvaArchivio(file, nuova, &salvato).Ok()) << "the same file: written";

  RigaArchivio altra = Esempio();
  altra.DatiAnag = "di un altro";
  ASSERT_EQ(::rename(QFile::encodeName(Saved("altro.qvarc", altra)).constData(),
                     QFile::encodeName(file).constData()),
            0);
  const QByteArray before = ReadAll(file);
  for (IdentitaFile identita : {salvato, aperto, IdentitaFile{}}) {
    Esito e = SalvaArchivio(file, Esempio(), &identita);
    EXPECT_EQ(e.Codice, CodiceEsito::NonModificabile);
    EXPECT_EQ(ReadAll(file), before);
  }
  ExpectOnly({"mio.qvarc"});
}

TEST_F(ArchivioTest, ReadOnlyFileAndFolder) {
  if (!LetTheProbeIn()) GTEST_SKIP() << "root without setpriv: permissions do not bite";

  const QString file = Saved("ro.qvarc");
  QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther);
  const QByteArray before = ReadAll(file);
  EXPECT_EQ(Probe("carica", file), int(CodiceEsito::Ok)) << "a read-only document still opens";
  EXPECT_EQ(Probe("salva", file), int(CodiceEsito::NonModificabile));
  EXPECT_EQ(ReadAll(file), before);

  QDir(dir.path()).mkdir("locked");
  const QString inner = Path("locked/doc.qvarc");
  ASSERT_TRUE(SalvaconnomeArchivio(inner, Esempio()).Ok());
  QFile::setPermissions(inner, QFile::permissions(inner) | QFile::WriteOther | QFile::ReadOther);
  QFile::setPermissions(Path("locked"),
                        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  EXPECT_EQ(Probe("salvaconnome", Path("locked/new.qvarc")), int(CodiceEsito::NonCreato));
  EXPECT_EQ(Probe("salva", inner), int(CodiceEsito::NonModificabile))
      << "the journal cannot be made beside the document";
  EXPECT_EQ(QDir(Path("locked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"doc.qvarc"}));
  RigaArchivio back;
  EXPECT_TRUE(CaricaArchivio(inner, kUltimo, &back).Ok());
  EXPECT_EQ(back, Esempio());
  QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A folder the user may write into but not list: the new document is placed
// there, though the folder cannot be opened to sync its entries.
TEST_F(ArchivioTest, SaveAsIntoAFolderThatCannotBeListed) {
  if (!LetTheProbeIn()) GTEST_SKIP() << "root without setpriv: permissions do not bite";
  ASSERT_TRUE(QDir(dir.path()).mkdir("cieca"));
  const QFile::Permissions scrivi =
      QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther;
  QFile::setPermissions(Path("cieca"), scrivi);
  const QString file = Path("cieca/nuovo.qvarc");
  EXPECT_EQ(Probe("salvaconnome", file), int(CodiceEsito::Ok));
  EXPECT_EQ(Probe("salva", file), int(CodiceEsito::Ok));
  EXPECT_EQ(Probe("carica", file), int(CodiceEsito::Ok));
  QFile::setPermissions(Path("cieca"), scrivi | QFile::ReadOwner);
  EXPECT_EQ(QDir(Path("cieca")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"nuovo.qvarc"}));
}

TEST_F(ArchivioTest, AFileLockedByAnotherConnectionFailsFast) {
  const QString file = Saved("busy.qvarc");
  database::Database other;
  other.SetDatabaseFile(file);
  ASSERT_TRUE(other.Connect());
  ASSERT_TRUE(other.SQLExecute("BEGIN EXCLUSIVE"));
  ASSERT_TRUE(other.SQLExecute("UPDATE Archivio SET DatiAnag = 'altro'"));

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(SalvaArchivio(file, Esempio()).Codice, CodiceEsito::NonModificabile);
  RigaArchivio back;
  EXPECT_EQ(CaricaArchivio(file, kUltimo, &back).Codice, CodiceEsito::NonApribile);
  EXPECT_EQ(SalvaconnomeArchivio(file, Esempio()).Codice, CodiceEsito::NonCreato);
  EXPECT_LT(clock.elapsed(), 3000);
  ASSERT_TRUE(other.Rollback());
  ASSERT_TRUE(CaricaArchivio(file, kUltimo, &back).Ok());
  EXPECT_EQ(back, Esempio());
  ExpectOnly({"busy.qvarc"});
}

// ---------------------------------------------------------------------------
// Load

TEST_F(ArchivioTest, LoadRefusesWhatIsNotOneOfOurDocuments) {
  struct Case {
    const char* fixture;
    CodiceEsito expected;
  } cases[] = {
      {"testo.qvarc", CodiceEsito::NonApribile},
      {"vuoto.qvarc", CodiceEsito::NonApribile},
      {"troncato.qvarc", CodiceEsito::NonApribile},
      {"senza-tabella.qvarc", CodiceEsito::NonApribile},
      {"senza-righe.qvarc", CodiceEsito::NonApribile},
      {"senza-colonna.qvarc", CodiceEsito::NonApribile},
      {"tipo-errato.qvarc", CodiceEsito::NonApribile},
      {"anno-negativo.qvarc", CodiceEsito::NonApribile},
      {"anno-11.qvarc", CodiceEsito::AnnoNonGestito},
      {"trigger.qvarc", CodiceEsito::NonApribile},
      {"vista.qvarc", CodiceEsito::NonApribile},
      {"documento.qvarc", CodiceEsito::Ok},
  };
  for (const auto& c : cases) {
    const QString file = Fixture(c.fixture);
    const QByteArray before = ReadAll(file);
    RigaArchivio riga = Esempio();
    Esito e = CaricaArchivio(file, kUltimo, &riga);
    EXPECT_EQ(e.Codice, c.expected) << c.fixture << ": " << e.Motivo.toStdString();
    if (c.expected != CodiceEsito::Ok) {
      EXPECT_EQ(riga, Esempio()) << c.fixture << ": nothing read on a refusal";
      EXPECT_FALSE(e.Motivo.isEmpty());
    }
    EXPECT_EQ(ReadAll(file), before) << c.fixture << ": a load writes nothing";
  }
  RigaArchivio riga;
  EXPECT_EQ(CaricaArchivio(Path("missing.qvarc"), kUltimo, &riga).Codice, CodiceEsito::NonApribile);
  EXPECT_FALSE(QFileInfo::exists(Path("missing.qvarc")));
  EXPECT_EQ((Esito{CodiceEsito::NonApribile, {}}).Messaggio(),
            QString::fromUtf8("L'archivio non può essere aperto"));
  EXPECT_EQ((Esito{CodiceEsito::AnnoNonGestito, {}}).Messaggio(),
            QString::fromUtf8("Questa versione dell'applicazione non può gestire questo anno!"));
}

TEST_F(ArchivioTest, StoredValuesAtTheEdges) {
  struct Case {
    const char* name;
    const char* update;
    CodiceEsito expected;
    int anno = 7;  // what an accepted document reads back
    int categoria = 1;
    bool noAnz = true;
  } cases[] = {
      {"last year", "Anno = 10", CodiceEsito::Ok, 10},
      {"year beyond the table", "Anno = 11", CodiceEsito::AnnoNonGestito},
      {"year beyond, a column missing too", "Anno = 11, DatiAnag = NULL",
       CodiceEsito::AnnoNonGestito},
      {"year code -4", "Anno = -4", CodiceEsito::NonApribile},
      {"year beyond 32 bits", "Anno = 4294967296", CodiceEsito::NonApribile},
      {"year as real", "Anno = 2.5", CodiceEsito::NonApribile},
      {"year NULL reads as 0: 2009", "Anno = NULL", CodiceEsito::Ok, 6},
      {"category 7 opens as a trader", "Categoria = 7", CodiceEsito::Ok, 7, 1},
      {"category 5", "Categoria = 5", CodiceEsito::Ok, 7, 1},
      {"category -1", "Categoria = -1", CodiceEsito::Ok, 7, 1},
      {"category 0", "Categoria = 0", CodiceEsito::Ok, 7, 0},
      {"category as text", "Categoria = 'uno'", CodiceEsito::NonApribile},
      {"flag 2", "CheckTipo = 2", CodiceEsito::Ok, 7, 1, false},
      {"text NULL", "MesiPensAC = NULL", CodiceEsito::Ok},
      {"text as blob", "DatiAnag = x'00ff'", CodiceEsito::NonApribile},
  };
  for (const auto& c : cases) {
    const QString file = Saved("edge.qvarc");
    {
      database::Database db;
      db.SetDatabaseFile(file);
      ASSERT_TRUE(db.Connect());
      ASSERT_TRUE(db.SQLExecute(QStringLiteral("UPDATE Archivio SET ") + c.update)) << c.name;
    }
    RigaArchivio riga;
    Esito e = CaricaArchivio(file, kUltimo, &riga);
    EXPECT_EQ(e.Codice, c.expected) << c.name << ": " << e.Motivo.toStdString();
    if (e.Ok()) {
      EXPECT_EQ(riga.Anno, c.anno) << c.name;
      EXPECT_EQ(riga.Categoria, c.categoria) << c.name;
      EXPECT_EQ(riga.NoAnz, c.noAnz) << c.name;
    }
    QFile::remove(file);
  }
}

// A document written by another tool, its columns without declared types, so
// that each holds what was stored. Every column reads "as text" or "as
// integer": NULL (or an empty text, as integer) as empty text or 0, a number
// as its text, a real number in an income column as that amount rounded to
// the euro, a numeric text as its number, any category but 0 as a trader. A
// blob, any other text that is no whole number in an integer column and an
// integer beyond 32 bits refuse the document, and so do values the window
// would show as other figures than it works out: an income of more than nine
// digits of euros (as the income field reads and rounds it), written with an
// exponent or not finite, and a month count with a fraction (as the month
// checks read it). Each open is timed.
TEST_F(ArchivioTest, DocumentsOfOtherToolsReadEachColumnAsTextOrInteger) {
  const char* const columns[] = {"Categoria", "DatiAnag",   "Anno",       "CheckTipo",
                                 "MesiTitAP", "MesiPensAP", "MesiCollAP", "RedditoAP",
                                 "MesiTitAC", "MesiPensAC", "MesiCollAC", "RedditoAC"};
  const QStringList base = {"1",   "'Rossi'", "7",    "1",  "'12'", "''",
                            "'0'", "'25000'", "'10'", "''", "''",   "'31000'"};
  // What the loader made of each column: integers as read, the year as its code.
  auto read = [](const RigaArchivio& r, const QString& column) -> QVariant {
    if (column == "Categoria") return r.Categoria;
    if (column == "Anno") return ConvertiAnno(r.Anno);
    if (column == "CheckTipo") return r.NoAnz ? 1 : 0;
    if (column == "DatiAnag") return r.DatiAnag;
    const int b = column.endsWith("AC") ? 1 : 0;
    const BloccoArchivio& k = r.Blocco[b];
    if (column.startsWith("MesiTit")) return k.MesiTit;
    if (column.startsWith("MesiPens")) return k.MesiPens;
    if (column.startsWith("MesiColl")) return k.MesiColl;
    return k.Reddito;
  };
  struct Case {
    const char* column;
    const char* stored;  // an SQL literal
    CodiceEsito expected;
    QVariant value = {};  // read back, when accepted
  } cases[] = {
      {"Categoria", "NULL", CodiceEsito::Ok, 0},
      {"Categoria", "'1'", CodiceEsito::Ok, 1},
      {"Categoria", "' 1 '", CodiceEsito::Ok, 1},
      {"Categoria", "'+1'", CodiceEsito::Ok, 1},
      {"Categoria", "1.0", CodiceEsito::Ok, 1},
      {"Categoria", "-2147483648", CodiceEsito::Ok, 1},
      {"Categoria", "5", CodiceEsito::Ok, 1},
      {"Categoria", "-1", CodiceEsito::Ok, 1},
      {"Categoria", "'0'", CodiceEsito::Ok, 0},
      {"Categoria", "'uno'", CodiceEsito::NonApribile},
      {"Categoria", "''", CodiceEsito::Ok, 0},
      {"CheckTipo", "'  '", CodiceEsito::Ok, 0},
      {"Categoria", "'0x1'", CodiceEsito::NonApribile},
      {"Categoria", "1.5", CodiceEsito::NonApribile},
      {"Categoria", "x'01'", CodiceEsito::NonApribile},
      {"Categoria", "2147483648", CodiceEsito::NonApribile},
      {"Anno", "NULL", CodiceEsito::Ok, 0},
      {"Anno", "'10'", CodiceEsito::Ok, 10},
      {"Anno", "'7.0'", CodiceEsito::Ok, 7},
      {"Anno", "'11'", CodiceEsito::AnnoNonGestito},
      {"Anno", "'2.5'", CodiceEsito::NonApribile},
      {"Anno", "'4294967296'", CodiceEsito::NonApribile},
      {"Anno", "'1e400'", CodiceEsito::NonApribile},
      {"Anno", "'nan'", CodiceEsito::NonApribile},
      {"Anno", "x'37'", CodiceEsito::NonApribile},
      {"CheckTipo", "NULL", CodiceEsito::Ok, 0},
      {"CheckTipo", "'1'", CodiceEsito::Ok, 1},
      {"DatiAnag", "NULL", CodiceEsito::Ok, QString("")},
      {"DatiAnag", "42", CodiceEsito::Ok, QString("42")},
      {"DatiAnag", "x'526f737369'", CodiceEsito::NonApribile},
      {"MesiTitAP", "12", CodiceEsito::Ok, QString("12")},
      {"MesiTitAP", "6.0", CodiceEsito::Ok, QString("6")},
      {"MesiTitAP", "'6.0'", CodiceEsito::Ok, QString("6.0")},
      {"MesiTitAP", "'6,5'", CodiceEsito::Ok, QString("6,5")},  // six, as the checks read it
      {"MesiTitAP", "'sei'", CodiceEsito::Ok, QString("sei")},
      {"MesiTitAP", "6.5", CodiceEsito::NonApribile},
      {"MesiCollAP", "'6.5'", CodiceEsito::NonApribile},
      {"MesiPensAC", "' 0.5 mesi'", CodiceEsito::NonApribile},
      {"MesiTitAC", "'1e-1'", CodiceEsito::NonApribile},
      {"MesiCollAC", "-0.25", CodiceEsito::NonApribile},
      {"MesiPensAC", "NULL", CodiceEsito::Ok, QString("")},
      {"RedditoAP", "-7", CodiceEsito::Ok, QString("-7")},
      {"RedditoAP", "999999999", CodiceEsito::Ok, QString("999999999")},
      {"RedditoAP", "1000000000", CodiceEsito::NonApribile},
      {"RedditoAP", "-1000000000", CodiceEsito::NonApribile},
      {"RedditoAP", "9223372036854775807", CodiceEsito::NonApribile},
      {"RedditoAP", "30000.123", CodiceEsito::Ok, QString("30000")},
      {"RedditoAP", "999999999.4", CodiceEsito::Ok, QString("999999999")},
      {"RedditoAP", "999999999.5", CodiceEsito::NonApribile},
      {"RedditoAP", "999999999999999.5", CodiceEsito::NonApribile},
      {"RedditoAP", "9.3e18", CodiceEsito::NonApribile},
      {"RedditoAP", "1e19", CodiceEsito::NonApribile},
      {"RedditoAP", "1e300", CodiceEsito::NonApribile},
      {"RedditoAP", "1e999", CodiceEsito::NonApribile},
      {"RedditoAP", "-1e999", CodiceEsito::NonApribile},
      {"RedditoAC", "'999.999.999,49'", CodiceEsito::Ok, QString("999.999.999,49")},
      {"RedditoAC", "'999999999,5'", CodiceEsito::NonApribile},
      {"RedditoAC", "'1.000.000.000'", CodiceEsito::NonApribile},
      {"RedditoAC", "'123456789012345683968'", CodiceEsito::NonApribile},
      {"RedditoAC", "printf('1%.*c', 400, '0')", CodiceEsito::NonApribile},
      {"RedditoAC", "'1e5'", CodiceEsito::NonApribile},
      {"RedditoAC", "' 2,5E-3'", CodiceEsito::NonApribile},
      {"RedditoAC", "'1.000e+2'", CodiceEsito::NonApribile},
      {"RedditoAC", "'12 euro'", CodiceEsito::Ok, QString("12 euro")},
      {"RedditoAC", "'12euro'", CodiceEsito::Ok, QString("12euro")},
      {"RedditoAC", "'nessuno'", CodiceEsito::Ok, QString("nessuno")},
      {"RedditoAP", "20000.0", CodiceEsito::Ok, QString("20000")},
      {"RedditoAC", "25000.5", CodiceEsito::Ok, QString("25001")},
      {"RedditoAC", "1e3", CodiceEsito::Ok, QString("1000")},
      {"RedditoAC", "'30000.123'", CodiceEsito::Ok, QString("30000.123")},
      {"RedditoAC", "x''", CodiceEsito::NonApribile},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
    QStringList values = base;
    for (int i = 0; i < 12; ++i)
      if (QLatin1String(columns[i]) == QLatin1String(c.column)) values[i] = c.stored;
    const QString file = Path(QStringLiteral("altro%1.qvarc").arg(n++));
    {
      database::Database db;
      db.SetDatabaseFile(file);
      ASSERT_TRUE(db.CreateDatabaseFile());
      QStringList names;
      for (const char* column : columns) names << QString::fromLatin1(column);
      ASSERT_TRUE(db.SQLExecute("CREATE TABLE Archivio (" + names.join(", ") + ")"));
      ASSERT_TRUE(db.SQLExecute("INSERT INTO Archivio VALUES (" + values.join(", ") + ")"));
    }
    const QByteArray before = ReadAll(file);
    RigaArchivio riga = Esempio();
    QElapsedTimer clock;
    clock.start();
    Esito e = CaricaArchivio(file, kUltimo, &riga);
    EXPECT_LT(clock.elapsed(), 1000) << "open";
    EXPECT_EQ(e.Codice, c.expected) << e.Motivo.toStdString();
    if (e.Ok())
      EXPECT_EQ(read(riga, QString::fromLatin1(c.column)), c.value);
    else
      EXPECT_EQ(riga, Esempio()) << "nothing read on a refusal";
    EXPECT_EQ(ReadAll(file), before);
  }
}

// Texts the window would take seconds to show: one value over the cap (as the
// 8 MiB another tool may write), or the row's texts together over it, refuse
// the document at once. Written with the sqlite3 command: a connection of
// ours writes no row over the cap.
TEST_F(ArchivioTest, TextsTooLongToShowAtOnceAreRefused) {
  const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
  if (sqlite3.isEmpty()) GTEST_SKIP() << "the sqlite3 command is not installed";
  constexpr int kCap = database::Database::kMaxValueBytes;
  // The other texts of the row: "12", "0", "25000", "10", "31000".
  constexpr int kAltri = 2 + 1 + 5 + 2 + 5;
  struct Case {
    const char* what;
    const char* column;
    int bytes;
    CodiceEsito expected;
  } cases[] = {
      {"8 MiB less 100 bytes", "DatiAnag", (8 << 20) - 100, CodiceEsito::NonApribile},
      {"one byte over the cap", "DatiAnag", kCap + 1, CodiceEsito::NonApribile},
      {"the row's texts at the cap", "DatiAnag", kCap - kAltri, CodiceEsito::Ok},
      {"the row's texts one byte over", "DatiAnag", kCap - kAltri + 1, CodiceEsito::NonApribile},
      {"a month's text makes them over", "MesiPensAC", kCap - kAltri + 1, CodiceEsito::NonApribile},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList values = {"1",   "''",      "7",    "1",  "'12'", "''",
                          "'0'", "'25000'", "'10'", "''", "''",   "'31000'"};
    values[kColonne.indexOf(QLatin1String(c.column))] =
        QStringLiteral("printf('%.*c', %1, 'x')").arg(c.bytes);
    const QString file = Path(QStringLiteral("lungo%1.qvarc").arg(n++));
    QProcess p;
    p.start(sqlite3, {file, QString::fromUtf8(kCreaTabella) + "INSERT INTO Archivio VALUES (" +
                                values.join(", ") + ");"});
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray before = ReadAll(file);
    RigaArchivio riga = Esempio();
    QElapsedTimer clock;
    clock.start();
    Esito e = CaricaArchivio(file, kUltimo, &riga);
    EXPECT_LT(clock.elapsed(), 1000) << "open";
    EXPECT_EQ(e.Codice, c.expected) << e.Motivo.toStdString();
    if (e.Ok())
      EXPECT_EQ(riga.DatiAnag.size(), c.bytes);
    else
      EXPECT_EQ(riga, Esempio()) << "nothing read on a refusal";
    EXPECT_EQ(ReadAll(file), before);
  }
}

// ---------------------------------------------------------------------------
// Already open, file type

TEST_F(ArchivioTest, OneFileUnderEveryName) {
  const QString file = Saved("a.qvarc");
  Saved("b.qvarc");
  QDir(dir.path()).mkdir("sub");
  ASSERT_TRUE(QFile::link(file, Path("sub/link.qvarc")));
  EXPECT_TRUE(StessoArchivio(file, file));
  EXPECT_TRUE(StessoArchivio(file, Path("sub/../a.qvarc")));
  EXPECT_TRUE(StessoArchivio(file, Path("./sub/./link.qvarc")));
  EXPECT_FALSE(StessoArchivio(file, Path("b.qvarc")));
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(dir.path());
  EXPECT_TRUE(StessoArchivio("a.qvarc", file));
  QDir::setCurrent(cwd);
  QFile::remove(file);
  EXPECT_FALSE(StessoArchivio(file, file)) << "a deleted document is nobody's";
  EXPECT_FALSE(StessoArchivio(file, Path("sub/link.qvarc")));
}

TEST(FileTypes1, DBaseAndTheTypeOfAFile) {
  const auto& t = FileTypes1::DBase();
  EXPECT_EQ(t.Name, "Archivio di Quotavia");
  EXPECT_EQ(t.Extensions, ".qvarc");
  EXPECT_EQ(t.MacType, "QVdb");
  EXPECT_EQ(t.MacCreator, "QVap");
  EXPECT_EQ(t.Filter(), "Archivio di Quotavia (*.qvarc)");
  database::ForgetFileTypesForTesting();
  EXPECT_EQ(database::FileTypeOf("/x/a.qvarc"), "");
  FileTypes1::Initialize();
  for (const char* name : {"/x/a.qvarc", "/x/A.QVARC", "b.QvArc", "/x/y.z/c d.qvarc"})
    EXPECT_EQ(database::FileTypeOf(name), "Archivio di Quotavia") << name;
  for (const char* name : {"/x/a.qvarc.bak", "/x/a.qvar", "/x/qvarc", "/x.qvarc/a", ""})
    EXPECT_EQ(database::FileTypeOf(name), "") << name;
}

}  // namespace
