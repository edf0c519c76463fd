// Documents from the window: save as, save, open, the already-open test,
// the save prompts and the enabling of "Salva", driven through the File
// menu's items and the scripted dialogs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <optional>

#include "WindowFixture.h"
#include "archive/Archivio.h"
#include "database/Database.h"
#include "platform/MenuEnabling.h"
#include "tests/archive/SampleDocuments.h"
#include "tests/support/Helpers.h"

namespace quotavia::windowtest {
namespace {

// Each test builds windows through the shell fixture and scripts the fake dialogs with the next
// file name, answer or cancellation. It then chooses a File menu item by name and checks the
// window's title, file name and changed flag, the recorded questions and messages, and the file on
// disk. Documents adds the shared helpers: a temporary directory per test, sample documents
// written into it, and readers that count or load the Archivio row straight from the file, apart
// from any window. Scripted answers are queued before the item is chosen, because the handlers
// take them in the order their dialogs come up. IncomeEntered and ClosePrompt each run a table of
// cases through one test body.
const QString kDesign = QString::fromLatin1(Window1::kDesignTitle);
const QString kSheetMessage = QStringLiteral("Il documento è stato cambiato.");
// The close prompt's explanation under kSheetMessage, compared exactly in ClosePrompt.
const QString kCloseExplanation = QStringLiteral("Salvare i cambiamenti correnti?");
const QString kOpenExplanation = QStringLiteral("Salvare i cambiamenti correnti? ");

// Rows of Archivio; -1 when they cannot be counted.
int Rows(const QString& file) {
  database::Database db;
  db.SetDatabaseFile(file);
  if (!db.Connect()) return -1;
  // A failed connect, a null result set, an empty result or a field without an integer value all
  // fall to -1, so a test that expects 1 fails on each of them.
  auto rs = db.SQLSelectReadOnly(QStringLiteral("select count(*) as n from Archivio"));
  return rs && !rs->AtEnd() ? rs->Field(QStringLiteral("n"))->IntegerValue().value_or(-1) : -1;
}

RigaArchivio Read(const QString& file) {
  RigaArchivio riga;
  // A failed load is only a non-fatal failure that shows its reason; the default row is still
  // returned, so the caller's field checks fail as well instead of crashing.
  const Esito esito = CaricaArchivio(file, 10, &riga);
  EXPECT_TRUE(esito.Ok()) << esito.Motivo.toStdString();
  return riga;
}

using platform::TextField;
using support::ChooseEnabled;
using support::Item;
using support::ReadAll;
using Question = support::Question;
using Kind = support::Question::Kind;

// Fixture for the document tests: it adds a temporary folder to WindowTest and helpers that make
// windows, fill them and read back what the shell and the dialogs recorded.
class Documents : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Every Path below must land in a real folder, so a folder that could not be made stops the
    // test at once.
    ASSERT_TRUE(dir_.isValid());
  }

  // A name with a slash, such as "manca/nuovo.qvarc", names a file in a subfolder that nothing
  // here creates.
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // A document on disk: an owner with income, months and year 2013.
  QString Document(const QString& name, const QString& dati = QStringLiteral("Mario Rossi"),
                   const QString& reddito = QStringLiteral("30000")) {
    return samples::Document(Path(name), dati, reddito);
  }
  QString Copy(const char* fixture, const QString& name) {
    // Copies the named fixture into the temporary folder under name; the tests use the result as
    // the path to open.
    return samples::Copy(fixture, Path(name));
  }

  // A numbered window, listed by the shell, as "Nuovo" makes it.
  Window1* Nuovo() { return shell_->NewNumberedWindow(); }

  // A new window with file opened into it by "Apri...".
  Window1* Aperto(const QString& file) {
    Window1* w = Nuovo();
    // Queued before the item is chosen, because the open handler asks the scripted dialog for the
    // name while it runs.
    dialogs_->SetNextFileName(file);
    ChooseEnabled("FileApri");
    // EXPECT rather than ASSERT because the helper returns a value; after a failed open the caller
    // still gets the window and fails on its own checks.
    EXPECT_EQ(w->NomeArchivio, file);
    return w;
  }

  // Personal data plus months and income in two blocks. The ASSERT at the end leaves only Fill,
  // not the calling test, so callers go on even if nothing was marked changed.
  static void Fill(Window1* w, const QString& dati = QStringLiteral("Anna Bianchi")) {
    w->DatiAnag()->SetContents(dati);
    w->MesiTit(0)->SetContents(QStringLiteral("12"));
    w->Reddito(0)->SetContents(QStringLiteral("25000"));
    w->MesiTit(1)->SetContents(QStringLiteral("10"));
    w->Reddito(1)->SetContents(QStringLiteral("40000"));
    ASSERT_TRUE(w->ContentsChanged());
  }

  // The windows' names as the shell lists them.
  QStringList Entries() const { return shell_->Entries(); }
  bool Listed(const platform::Window* w) const { return shell_->IsListed(w); }

  // Compares the raw pointer with each window the shell holds, so the answer follows the shell's
  // list. Once the window is deleted the QPointer reads null.
  bool IsOpen(const QPointer<Window1>& w) const {
    for (int i = 0; i < shell_->WindowCount(); ++i)
      if (shell_->WindowAt(i) == w.data()) return true;
    return false;
  }

  // The recorded questions reduced to their kinds in order, so a test can check the whole sequence
  // of dialogs that one menu item raised.
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& q : dialogs_->Questions()) kinds.push_back(q.kind);
    return kinds;
  }

  // One folder per test, removed with the fixture, so the files of one test never meet those of
  // another.
  QTemporaryDir dir_;
};

// --- Save as and save ---

TEST_F(Documents, SaveAsRetitlesThenSaveRewritesTheOneRow) {
  Window1* w = Nuovo();
  // A numbered window starts as the shell's new-window title followed by its number, here 1.
  ASSERT_EQ(w->Title(), FakeShell::kNewWindowTitle + "1");
  Fill(w);
  dialogs_->SetNextFileName(Path("conto"));  // the dialog adds ".qvarc"
  ChooseEnabled("FileSalvaconnome");

  // The path the window must hold once the scripted dialog has added the extension to "conto".
  const QString file = Path("conto.qvarc");
  // Exactly one question: the save-as sheet, with no prompt before it and no message after it.
  ASSERT_EQ(dialogs_->Questions().size(), 1u);
  const Question& sheet = dialogs_->Questions()[0];
  EXPECT_EQ(sheet.kind, Kind::SaveAs);
  EXPECT_EQ(sheet.parent, w) << "a sheet of the window";
  EXPECT_EQ(sheet.title, "Salva con nome");
  EXPECT_EQ(sheet.filter, "Archivio di Quotavia (*.qvarc)");
  // The sheet starts in the documents folder with no suggested name.
  EXPECT_EQ(sheet.folder, platform::DocumentsFolder());
  EXPECT_EQ(sheet.suggestedName, "");
  EXPECT_EQ(w->NomeArchivio, file);
  EXPECT_EQ(w->Title(), kDesign + " - conto.qvarc") << "the blank and the number are gone";
  EXPECT_EQ(Entries(), QStringList{w->Title()});
  EXPECT_FALSE(w->ContentsChanged());
  // A first save as writes one row.
  EXPECT_EQ(Rows(file), 1);
  EXPECT_EQ(Read(file).DatiAnag, "Anna Bianchi");
  EXPECT_EQ(Read(file).Blocco[0].Reddito, "25000");

  // A change after the save marks the window changed again, so the following "Salva" has something
  // to write.
  w->DatiAnag()->SetContents(QStringLiteral("Anna Bianchi in Verdi"));
  ASSERT_TRUE(w->ContentsChanged());
  ChooseEnabled("FileSalva");
  EXPECT_FALSE(w->ContentsChanged());
  EXPECT_EQ(Rows(file), 1) << "save after save as rewrites the row";
  EXPECT_EQ(Read(file).DatiAnag, "Anna Bianchi in Verdi");
  // Neither save showed a message.
  EXPECT_EQ(dialogs_->Messages(), QStringList{});

  // Save as under another name replaces the file name in the title.
  dialogs_->SetNextFileName(Path("altro.qvarc"));
  // The same window saved as under a second name; the first file is left with what it held.
  ChooseEnabled("FileSalvaconnome");
  EXPECT_EQ(w->Title(), kDesign + " - altro.qvarc");
  EXPECT_EQ(w->NomeArchivio, Path("altro.qvarc"));
  EXPECT_EQ(Rows(file), 1) << "the old file keeps its last save";
}

// Save as refused: the chosen file stays as it was, and so does the window.
TEST_F(Documents, SaveAsOntoAnExistingFileChangesNothing) {
  // Three refusals: a real document, a text file with the document extension, and a path in a
  // folder that does not exist.
  const QString document = Document("esistente.qvarc");
  const QString text = Path("appunti.qvarc");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("solo testo\n");
  }
  struct Case {
    QString file;
    QString message;
  };
  // An existing document gives "L'archivio già esiste"; the text file and the missing folder both
  // give "Archivio non creato".
  for (const Case& c : {Case{document, "L'archivio già esiste"}, Case{text, "Archivio non creato"},
                        Case{Path("manca/nuovo.qvarc"), "Archivio non creato"}}) {
    SCOPED_TRACE(c.file.toStdString());
    // Cleared on each pass so that Messages only holds this case's message.
    dialogs_->Clear();
    Window1* w = Nuovo();
    const QString title = w->Title();
    Fill(w);
    // Taken before the save so that the file's bytes can be compared after it; for the missing
    // path both reads come from a file that does not exist.
    const QByteArray before = ReadAll(c.file);
    dialogs_->SetNextFileName(c.file);
    ChooseEnabled("FileSalvaconnome");
    EXPECT_EQ(dialogs_->Messages(), QStringList{c.message});
    EXPECT_EQ(ReadAll(c.file), before);
    EXPECT_EQ(w->Title(), title);
    EXPECT_TRUE(Entries().contains(title));
    // A refused save as gives the window no file name and leaves it changed.
    EXPECT_TRUE(w->NomeArchivio.isEmpty());
    EXPECT_TRUE(w->ContentsChanged());
  }
  // The refused save did not create the missing folder either.
  EXPECT_FALSE(QFileInfo::exists(Path("manca")));
}

TEST_F(Documents, SaveAsCancelledChangesNothing) {
  Window1* w = Nuovo();
  Fill(w);
  const QString title = w->Title();
  // The scripted dialog answers the next file question with a cancel.
  dialogs_->SetNextFileCancelled();
  ChooseEnabled("FileSalvaconnome");
  EXPECT_EQ(w->Title(), title);
  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_TRUE(w->NomeArchivio.isEmpty());
  // The folder is still empty, so the cancelled save wrote no file at all.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// A save that did not go through leaves the window marked changed and the
// file as it was: the file deleted, locked by another program, no longer a
// document, with a trigger or a view planted in it, or its row rewritten by
// another program.
TEST_F(Documents, FailedSaveKeepsTheChanges) {
  struct Case {
    const char* what;
    // Acts on the saved file after the window's change and before "Salva".
    std::function<void(const QString&)> spoil;
  };
  // Spoils the file with statements of another program's.
  auto Statements = [](const QStringList& statements) {
    // Each spoiler opens its own connection and runs the statements in order. An ASSERT inside it
    // leaves only the lambda, and the case then goes on to "Salva".
    return [statements](const QString& f) {
      database::Database db;
      db.SetDatabaseFile(f);
      ASSERT_TRUE(db.Connect());
      for (const QString& s : statements) ASSERT_TRUE(db.SQLExecute(s)) << s.toStdString();
    };
  };
  // Outlives the spoil lambda, so its exclusive transaction is still open while "Salva" runs; it
  // is rolled back and reset at the end of that case.
  std::unique_ptr<database::Database> locker;
  const Case cases[] = {
      {"deleted", [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }},
      {"locked",
       [&locker](const QString& f) {
         locker = std::make_unique<database::Database>();
         locker->SetDatabaseFile(f);
         ASSERT_TRUE(locker->Connect());
         // In SQLite an exclusive transaction with an uncommitted update holds the file's lock, so
         // another connection cannot write it.
         ASSERT_TRUE(locker->SQLExecute(QStringLiteral("BEGIN EXCLUSIVE")));
         ASSERT_TRUE(locker->SQLExecute(QStringLiteral("UPDATE Archivio SET DatiAnag = 'x'")));
       }},
      {"table gone", Statements({"DROP TABLE Archivio"})},
      {"trigger planted",
       Statements(
           {"CREATE TRIGGER cancella AFTER UPDATE ON Archivio BEGIN DELETE FROM Archivio; END"})},
      {"view planted", Statements({"ALTER TABLE Archivio RENAME TO Base",
                                   "CREATE VIEW Archivio AS SELECT * FROM Base"})},
      {"replaced",
       [this](const QString& f) {
         const QString other = Document(QStringLiteral("altro.qvarc"), QStringLiteral("Altro"));
         // rename swaps another document onto the same name at once: the same path, another file.
         ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(f).constData()),
                   0);
       }},
      // The file system's clock ticks every few milliseconds: the copies come a tick later.
      {"deleted, another copied to its name",
       [this](const QString& f) {
         const QString other = Document(QStringLiteral("altro2.qvarc"), QStringLiteral("Altro"));
         QThread::msleep(20);
         ASSERT_TRUE(QFile::remove(f));
         ASSERT_TRUE(QFile::copy(other, f));
       }},
      {"another copied over it",
       [this](const QString& f) {
         const QByteArray other =
             ReadAll(Document(QStringLiteral("altro3.qvarc"), QStringLiteral("Altro")));
         QThread::msleep(20);
         QFile out(f);
         ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
         ASSERT_EQ(out.write(other), other.size());
       }},
      {"its row rewritten, its time put back",
       [](const QString& f) {
         // The file's times are read before the update so that they can be put back afterwards.
         struct stat st {};
         ASSERT_EQ(::stat(QFile::encodeName(f), &st), 0);
         database::Database db;
         db.SetDatabaseFile(f);
         ASSERT_TRUE(db.Connect());
         ASSERT_TRUE(db.SQLExecute(QStringLiteral("UPDATE Archivio SET DatiAnag = 'Altro'")));
         db.SetDatabaseFile({});
         // utimensat takes the access time first, then the modification time. Writing the recorded
         // ones back means the time alone does not show the rewrite.
         const struct timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f), times, 0), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_->Clear();
    Window1* w = Nuovo();
    // Each case saves into its own file named after it, for example "locked.qvarc".
    const QString file = Path(QString::fromLatin1(c.what) + ".qvarc");
    Fill(w);
    dialogs_->SetNextFileName(file);
    // Save as makes the file the window's, so the "Salva" that follows targets it.
    ChooseEnabled("FileSalvaconnome");
    ASSERT_EQ(w->NomeArchivio, file);
    const QString title = w->Title();
    w->DatiAnag()->SetContents(QStringLiteral("cambiato"));
    c.spoil(file);
    // Read after spoiling, so the comparison checks that the failed save wrote nothing over the
    // spoiled file.
    const QByteArray before = ReadAll(file);
    dialogs_->Clear();
    ChooseEnabled("FileSalva");
    EXPECT_EQ(dialogs_->Messages(), QStringList{"Archivio non modificabile"});
    EXPECT_EQ(ReadAll(file), before) << "the file as it was";
    EXPECT_TRUE(w->ContentsChanged());
    EXPECT_EQ(w->Title(), title);
    EXPECT_EQ(w->NomeArchivio, file);
    // Only the "locked" case sets locker. Once its transaction is rolled back, the row is the one
    // that save as wrote.
    if (locker) {
      ASSERT_TRUE(locker->Rollback());
      locker.reset();
      EXPECT_EQ(Read(file).DatiAnag, "Anna Bianchi") << "the old row stays";
    }
  }
  // In the "deleted" case the failed "Salva" made no new file in place of the removed one.
  EXPECT_FALSE(QFileInfo::exists(Path("deleted.qvarc"))) << "save creates no file";
  // The "replaced" case still holds the other document's row.
  EXPECT_EQ(Read(Path("replaced.qvarc")).DatiAnag, "Altro") << "another file is never written";
}

// A document opened into the window, then another file moved onto its name:
// "Salva" refuses, "Salva con nome..." still saves the changes.
TEST_F(Documents, SaveAfterTheFileWasReplacedWritesNothing) {
  const QString file = Document("aperto.qvarc");
  Window1* w = Aperto(file);
  w->DatiAnag()->SetContents(QStringLiteral("cambiato"));
  const QString other = Document("sostituto.qvarc", QStringLiteral("Sostituto"));
  // The substitute document is moved onto the name the window holds.
  ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
  const QByteArray before = ReadAll(file);
  dialogs_->Clear();
  ChooseEnabled("FileSalva");
  EXPECT_EQ(dialogs_->Messages(), QStringList{"Archivio non modificabile"});
  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_EQ(ReadAll(file), before);

  // Save as to a fresh name still works and writes the pending change.
  dialogs_->SetNextFileName(Path("salvato.qvarc"));
  ChooseEnabled("FileSalvaconnome");
  EXPECT_FALSE(w->ContentsChanged());
  EXPECT_EQ(Read(Path("salvato.qvarc")).DatiAnag, "cambiato");
  w->DatiAnag()->SetContents(QStringLiteral("ancora"));
  // After the save as, "Salva" writes to the new file, not the replaced one.
  ChooseEnabled("FileSalva");
  EXPECT_FALSE(w->ContentsChanged()) << "the new file is the window's";
  EXPECT_EQ(Read(Path("salvato.qvarc")).DatiAnag, "ancora");
}

// A document the user may not write: as root, permissions do not bite, so
// the file is made immutable instead.
TEST_F(Documents, ReadOnlyFileOnSave) {
  Window1* w = Nuovo();
  const QString file = Path("sola-lettura.qvarc");
  Fill(w);
  dialogs_->SetNextFileName(file);
  ChooseEnabled("FileSalvaconnome");
  ASSERT_EQ(w->NomeArchivio, file);
  const QByteArray before = ReadAll(file);
  bool immutable = false;
  // A root user is not stopped by permission bits, so the immutable flag is set with chattr
  // instead; if that fails, the test is skipped.
  if (::geteuid() == 0) {
    immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) == 0;
    if (!immutable) GTEST_SKIP() << "root, and the file cannot be made immutable here";
  } else {
    // The owner may read but not write, so a write by this user fails.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
  }
  w->DatiAnag()->SetContents(QStringLiteral("non scrivibile"));
  dialogs_->Clear();
  ChooseEnabled("FileSalva");
  EXPECT_EQ(dialogs_->Messages(), QStringList{"Archivio non modificabile"});
  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_EQ(ReadAll(file), before);
  // The immutable flag and the write bit are put back so that the temporary folder can be removed
  // at teardown.
  if (immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// --- Incomes as the user enters them ---

// An income typed or pasted: what the field keeps, the beeps, what it shows
// once formatted and what the document stores.
struct IncomeEntry {
  const char* name;
  const char* text;
  bool pasted;
  // The field's contents right after the typing or paste, before focus leaves it.
  const char* kept;
  // Beeps the fake dialogs counted while the text went in; each case expects none or one.
  int beeps;
  // What the field shows once focus has left it: grouped euros with ",00", or nothing.
  const char* shown;
  // What the document stores: whole euros without grouping; an empty field stores "0".
  const char* saved;
};
// gtest then prints a failing case by its name instead of by its bytes.
void PrintTo(const IncomeEntry& e, std::ostream* os) { *os << e.name; }

class IncomeEntered : public Documents, public ::testing::WithParamInterface<IncomeEntry> {};

TEST_P(IncomeEntered, ShowsAndSavesTheSameRoundedEuros) {
  const IncomeEntry& e = GetParam();
  Window1* w = NewWindow();
  // The window is activated and the field focused so that the key clicks and the paste reach it.
  Activate(w);
  TextField* income = w->Reddito(0);
  Focus(income);
  // Cleared so that Beeps counts only this entry.
  dialogs_->Clear();
  if (e.pasted) {
    QApplication::clipboard()->setText(QString::fromUtf8(e.text));
    // The paste goes through the clipboard and the platform's paste shortcut, as a user's would.
    QTest::keySequence(income, QKeySequence::Paste);
  } else {
    QTest::keyClicks(income, QString::fromUtf8(e.text));
  }
  EXPECT_EQ(income->Contents(), QString::fromUtf8(e.kept));
  EXPECT_EQ(dialogs_->Beeps(), e.beeps);

  // Moving focus away formats the income.
  Focus(w->DatiAnag());
  EXPECT_EQ(income->Contents(), QString::fromUtf8(e.shown));
  dialogs_->SetNextFileName(Path("reddito.qvarc"));
  ChooseEnabled("FileSalvaconnome");
  EXPECT_EQ(Read(Path("reddito.qvarc")).Blocco[0].Reddito, QString::fromUtf8(e.saved));
  // Back in the field: the whole euros, ready to be edited.
  Focus(income);
  // Back in the field the stored whole euros come back, or nothing when the field showed nothing,
  // as in "PastedNothingTaken".
  EXPECT_EQ(income->Contents(), *e.shown ? QString::fromUtf8(e.saved) : QString());
}

// Worked cases: "35000,50" rounds half up to 35001 and "35000,49" to 35000; ",5" gives 1. A period
// followed by three digits groups thousands, but followed by one or two it marks decimals. A
// refused character beeps and is dropped, so "1e6" keeps "16". Nine whole digits is the most:
// ",49" after them is kept, but a 5 after the comma is refused. Pasting "35,000.50" keeps "35,00":
// the comma starts the decimals, two zeros fill them, and the rest is dropped with one beep.
INSTANTIATE_TEST_SUITE_P(
    Texts, IncomeEntered,
    ::testing::Values(
        IncomeEntry{"Digits", "35000", false, "35000", 0, "35.000,00", "35000"},
        IncomeEntry{"CommaHalfUp", "35000,50", false, "35000,50", 0, "35.001,00", "35001"},
        IncomeEntry{"CommaBelowHalf", "35000,49", false, "35000,49", 0, "35.000,00", "35000"},
        IncomeEntry{"CommaOneDigit", "35000,5", false, "35000,5", 0, "35.001,00", "35001"},
        IncomeEntry{"CommaNoDigits", "35000,", false, "35000,", 0, "35.000,00", "35000"},
        IncomeEntry{"CommaFirst", ",5", false, ",5", 0, "1,00", "1"},
        IncomeEntry{"PeriodTwoDigits", "35000.50", false, "35000.50", 0, "35.001,00", "35001"},
        IncomeEntry{"PeriodOneDigit", "35000.4", false, "35000.4", 0, "35.000,00", "35000"},
        IncomeEntry{"PeriodThousands", "35.000", false, "35.000", 0, "35.000,00", "35000"},
        IncomeEntry{"GroupedWithComma", "1.234.567,50", false, "1.234.567,50", 0, "1.234.568,00",
                    "1234568"},
        IncomeEntry{"ThirdDecimalRefused", "35000,505", false, "35000,50", 1, "35.001,00", "35001"},
        IncomeEntry{"SecondCommaRefused", "35000,5,0", false, "35000,50", 1, "35.001,00", "35001"},
        IncomeEntry{"CommaAfterPeriodDecimalRefused", "35000.5,0", false, "35000.50", 1,
                    "35.001,00", "35001"},
        IncomeEntry{"PeriodAfterCommaRefused", "35,5.0", false, "35,50", 1, "36,00", "36"},
        IncomeEntry{"MinusRefused", "-5000", false, "5000", 1, "5.000,00", "5000"},
        IncomeEntry{"ExponentRefused", "1e6", false, "16", 1, "16,00", "16"},
        IncomeEntry{"TenthDigitRefused", "1234567890", false, "123456789", 1, "123.456.789,00",
                    "123456789"},
        IncomeEntry{"NineDigitsWithCents", "999999999,49", false, "999999999,49", 0,
                    "999.999.999,00", "999999999"},
        IncomeEntry{"CentsBeyondNineDigitsRefused", "999999999,5", false, "999999999,", 1,
                    "999.999.999,00", "999999999"},
        IncomeEntry{"PastedComma", "35000,50", true, "35000,50", 0, "35.001,00", "35001"},
        IncomeEntry{"PastedPeriod", "35000.50", true, "35000.50", 0, "35.001,00", "35001"},
        IncomeEntry{"PastedGrouped", "35.000,49", true, "35.000,49", 0, "35.000,00", "35000"},
        IncomeEntry{"PastedMinusDropped", "-5000", true, "5000", 1, "5.000,00", "5000"},
        IncomeEntry{"PastedExponentDropped", "1e6", true, "16", 1, "16,00", "16"},
        IncomeEntry{"PastedLettersDropped", "35000 euro", true, "35000", 1, "35.000,00", "35000"},
        IncomeEntry{"PastedTwoMarksThirdDecimalDropped", "35,000.50", true, "35,00", 1, "35,00",
                    "35"},
        IncomeEntry{"PastedTenthDigitDropped", "1234567890", true, "123456789", 1, "123.456.789,00",
                    "123456789"},
        IncomeEntry{"PastedNothingTaken", "euro", true, "", 1, "", "0"}),
    [](const ::testing::TestParamInfo<IncomeEntry>& info) { return std::string(info.param.name); });

// "Calcola" pressed while the income is still being edited reads the rounded
// euros and shows them in the field.
TEST_F(Documents, CalcolaReadsTheRoundedIncome) {
  Window1* typed = NewWindow();
  Activate(typed);
  Focus(typed->Reddito(1));
  // The income is still being typed when Return is pressed; as the comment above says, that stands
  // for "Calcola" in this window.
  QTest::keyClicks(typed->Reddito(1), "35000,50");
  QTest::keyClick(typed->Reddito(1), Qt::Key_Return);
  // After "Calcola" the field holds the rounded whole euros, not the formatted text.
  EXPECT_EQ(typed->Reddito(1)->Contents(), "35001");

  Window1* whole = NewWindow();
  // The reference window gets 35001 directly and runs "Calcola", so both windows should work out
  // the same results.
  whole->Reddito(1)->SetContents(QStringLiteral("35001"));
  whole->pbCalcola()->Push();
  // Five results of block 1 are compared field by field between the two windows.
  for (const char* name : {"RedPrima", "CtrPrima", "TotaleRedG", "TotaleCtrG", "Contrib"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(typed->FindControl<TextField>(QString::fromLatin1(name), 1)->Contents(),
              whole->FindControl<TextField>(QString::fromLatin1(name), 1)->Contents());
  }
  // One known result pins the value, so two windows that are wrong in the same way do not pass.
  EXPECT_EQ(typed->RedPrima(1)->Contents(), "19.644,00");
}

// --- The enabling of "Salva" ---

TEST_F(Documents, SalvaIsEnabledOnlyWithADocumentFile) {
  Window1* w = Nuovo();
  // UpdateMenus works out the enabling from the front window; here it has no file yet.
  platform::UpdateMenus();
  EXPECT_FALSE(Item("FileSalva")->Enabled());
  EXPECT_TRUE(Item("FileSalvaconnome")->Enabled());
  EXPECT_TRUE(Item("FileApri")->Enabled());
  dialogs_->SetNextFileName(Path("a.qvarc"));
  ChooseEnabled("FileSalvaconnome");
  platform::UpdateMenus();
  EXPECT_TRUE(Item("FileSalva")->Enabled());

  // A window opened from a document has it from the start.
  w->close();
  Window1* loaded = new Window1(*shell_);
  // Loaded with ApriFileDesk rather than through the menu; it holds a file from the start.
  loaded->ApriFileDesk(Path("a.qvarc"));
  platform::UpdateMenus();
  EXPECT_TRUE(Item("FileSalva")->Enabled());
}

// The menus are brought up to date before a shortcut acts: Ctrl+S does
// nothing in a window without a file, even when "Salva" was left enabled
// by an earlier window, and saves in a window with one.
TEST_F(Documents, CtrlSFollowsTheFrontWindow) {
  platform::MenuItem* salva = Item("FileSalva");
  ASSERT_EQ(salva->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  // Counts every time "Salva" is triggered, whether by the menu or the shortcut.
  QSignalSpy chosen(salva, &QAction::triggered);

  Window1* w = Nuovo();
  Activate(w);
  Fill(w);
  // Left enabled as a window with a file would leave it, although this one has none.
  salva->SetEnabled(true);  // as another window left it
  QTest::keyClick(w->DatiAnag(), Qt::Key_S, Qt::ControlModifier);
  // The key first brought the menus up to date, found "Salva" off for this window and did not
  // trigger it.
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_FALSE(salva->Enabled());

  dialogs_->SetNextFileName(Path("k.qvarc"));
  ChooseEnabled("FileSalvaconnome");
  w->DatiAnag()->SetContents(QStringLiteral("di nuovo"));
  // Now stale the other way: disabled although the window has a file; the key must still save.
  salva->SetEnabled(false);  // stale the other way
  Activate(w);
  QTest::keyClick(w->DatiAnag(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(chosen.count(), 1);
  EXPECT_FALSE(w->ContentsChanged());
  EXPECT_EQ(Read(Path("k.qvarc")).DatiAnag, "di nuovo");
}

// --- Open ---

TEST_F(Documents, OpenIntoTheSameWindowRecomputesTheResults) {
  const QString file = Document("rossi.qvarc");
  Window1* w = Nuovo();
  dialogs_->SetNextFileName(file);
  ChooseEnabled("FileApri");

  // No prompt, since the new window had no changes, and only the single open dialog.
  ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::Open}) << "no prompt, no second dialog";
  const Question& q = dialogs_->Questions()[0];
  EXPECT_EQ(q.filter, "Archivio di Quotavia (*.qvarc)");
  EXPECT_EQ(q.folder, platform::DocumentsFolder());
  EXPECT_EQ(w->DatiAnag()->Contents(), "Mario Rossi");
  EXPECT_TRUE(w->rbComm()->Value());
  EXPECT_FALSE(w->rbArt()->Value());
  // The year menu is at the index stored in the sample.
  EXPECT_EQ(w->pmAnno()->ListIndex(), 10);
  EXPECT_FALSE(w->Contrib(0)->Contents().isEmpty()) << "results worked out again";
  EXPECT_FALSE(w->CongMin()->Contents().isEmpty());
  EXPECT_EQ(w->Title(), kDesign + " - rossi.qvarc");
  EXPECT_EQ(Entries(), QStringList{w->Title()});
  EXPECT_EQ(w->NomeArchivio, file);
  EXPECT_FALSE(w->ContentsChanged());
  EXPECT_FALSE(shell_->AnnoError);
  // Still one window: the document opened into the existing one.
  EXPECT_EQ(shell_->WindowCount(), 1);
}

// "Dati Anagrafici" has no length limit: a long text comes back whole, and a
// save writes it back whole.
TEST_F(Documents, LongPersonalDataRoundTripsThroughOpenAndSave) {
  QString dati;
  // Numbered entries with an accented letter are added until there are at least 100000 characters;
  // the text is then cut to exactly 100000.
  for (int i = 0; dati.size() < 100000; ++i) dati += QStringLiteral("Rossi %1 à; ").arg(i);
  dati.truncate(100000);
  const QString file = Document("lungo.qvarc", dati);
  Window1* w = Nuovo();
  dialogs_->SetNextFileName(file);
  ChooseEnabled("FileApri");
  ASSERT_EQ(w->DatiAnag()->Contents().size(), 100000);
  EXPECT_EQ(w->DatiAnag()->Contents(), dati);
  EXPECT_FALSE(w->ContentsChanged());

  // Typing on at the end keeps every character before it.
  Activate(w);
  Focus(w->DatiAnag());
  // The cursor goes to the end so that the typed "!" is added after all of the loaded text.
  w->DatiAnag()->end(false);
  QTest::keyClicks(w->DatiAnag(), "!");
  ChooseEnabled("FileSalva");
  EXPECT_EQ(Read(file).DatiAnag, dati + QStringLiteral("!"));
}

// The longest texts a document may hold open within a second and leave the
// window taking keys at once; the 8 MiB that another tool may write are
// refused at once.
TEST_F(Documents, LongTextsOpenWithinASecondOrAreRefused) {
  // The database's limit on the bytes of one value; each case below stays about 200 bytes under
  // it.
  constexpr int kCap = database::Database::kMaxValueBytes;
  // unit repeated to about `bytes` bytes of UTF-8.
  auto Text = [](const QString& unit, int bytes) {
    // Whole units only, so the text stays at or under bytes. For example, 1000 bytes of the
    // 13-byte unit "山田太郎 " give 76 units, 988 bytes.
    const qsizetype units = bytes / unit.toUtf8().size();
    return unit.repeated(units);
  };
  const struct {
    const char* what;
    QString dati;
  } cases[] = {
      {"names", Text(QStringLiteral("Rossi Mario, via Roma 1; "), kCap - 200)},
      {"lines", Text(QStringLiteral("Rossi Mario\nvia Roma 1\n"), kCap - 200)},
      {"three-byte characters", Text(QStringLiteral("山田太郎 "), kCap - 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = Document(QStringLiteral("%1.qvarc").arg(c.what), c.dati);
    QElapsedTimer clock;
    clock.start();
    // The timer covers choosing "Apri...", loading, activating and the events that draw the
    // window.
    Window1* w = Aperto(file);
    Activate(w);
    QCoreApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 1000) << "open and show";
    EXPECT_EQ(w->DatiAnag()->Contents(), c.dati);
    Focus(w->DatiAnag());
    w->DatiAnag()->end(false);
    clock.restart();
    QTest::keyClick(w->DatiAnag(), Qt::Key_X);
    QCoreApplication::processEvents();
    // One key at the end of the long text must be handled within a quarter second.
    EXPECT_LT(clock.elapsed(), 250) << "a key";
    EXPECT_EQ(w->DatiAnag()->Contents(), c.dati + "x");
    // Cleared so that closing the window raises no save prompt that would hold up the next case.
    w->SetContentsChanged(false);
    w->close();
  }

  // The sqlite3 command writes a value larger than the program itself would write; without the
  // command the rest of the test is skipped.
  const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
  if (sqlite3.isEmpty()) GTEST_SKIP() << "the sqlite3 command is not installed";
  const QString file = Path("8mib.qvarc");
  QProcess p;
  // The table is made from kCreaTabella's statements, then one row is added whose DatiAnag is
  // built by SQLite's printf repeating 'x', giving the large text named above.
  p.start(sqlite3, {file, QString::fromUtf8(kCreaTabella) +
                              "INSERT INTO Archivio VALUES (1, printf('%.*c', 8388508, 'x'), 10, "
                              "0, '12', '', '', '30000', '12', '', '', '30000');"});
  ASSERT_TRUE(p.waitForFinished());
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  Window1* w = Nuovo();
  dialogs_->Clear();
  dialogs_->SetNextFileName(file);
  QElapsedTimer clock;
  clock.start();
  ChooseEnabled("FileApri");
  // The refusal comes within a second, without the whole value being taken in first.
  EXPECT_LT(clock.elapsed(), 1000) << "refused at once";
  EXPECT_EQ(dialogs_->Messages(), QStringList{"L'archivio non può essere aperto"});
  EXPECT_TRUE(w->NomeArchivio.isEmpty());
}

// A text longer than a document may hold is never saved, nor lost: save and
// save as fail with their messages and the window keeps it, still changed.
TEST_F(Documents, ATextBeyondWhatADocumentHoldsStaysInTheWindow) {
  const QString file = Document("corto.qvarc");
  Window1* w = Aperto(file);
  const QByteArray before = ReadAll(file);
  // kMaxValueBytes one-byte characters make UTF-8 of exactly the limit, which is already refused;
  // the texts above stayed 200 bytes under it.
  const QString lungo(database::Database::kMaxValueBytes, QChar('x'));
  w->DatiAnag()->SetContents(lungo);
  dialogs_->Clear();
  ChooseEnabled("FileSalva");
  EXPECT_EQ(dialogs_->Messages(), QStringList{"Archivio non modificabile"});
  EXPECT_EQ(ReadAll(file), before);
  dialogs_->Clear();
  dialogs_->SetNextFileName(Path("nuovo.qvarc"));
  ChooseEnabled("FileSalvaconnome");
  EXPECT_EQ(dialogs_->Messages(), QStringList{"Archivio non creato"});
  // The refused save as left no file behind.
  EXPECT_FALSE(QFileInfo::exists(Path("nuovo.qvarc")));
  EXPECT_EQ(w->DatiAnag()->Contents(), lungo);
  EXPECT_TRUE(w->ContentsChanged());
  // The window keeps the file it was opened from.
  EXPECT_EQ(w->NomeArchivio, file);
}

// The notice of no percentage contributions is silenced; the month checks are not.
TEST_F(Documents, OpenShowsMonthMessagesButNotTheBelowMinimumNotice) {
  // A low income, 100, whose results would bring the below-minimum notice.
  const QString poor = Document("povero.qvarc", QStringLiteral("p"), QStringLiteral("100"));
  Window1* w = Nuovo();
  dialogs_->SetNextFileName(poor);
  ChooseEnabled("FileApri");
  // The notice is silent on open, yet the results were still worked out.
  EXPECT_EQ(dialogs_->Messages(), QStringList{});
  EXPECT_FALSE(w->Contrib(0)->Contents().isEmpty());

  RigaArchivio riga;
  riga.Anno = 10;
  riga.Blocco[0].MesiTit = QStringLiteral("5");
  riga.Blocco[0].MesiPens = QStringLiteral("8");
  // A row written straight to a file, with more months as pensioner than as owner, so the month
  // check fires on open.
  ASSERT_TRUE(SalvaconnomeArchivio(Path("mesi.qvarc"), riga).Ok());
  Window1* fresh = Nuovo();
  dialogs_->Clear();
  dialogs_->SetNextFileName(Path("mesi.qvarc"));
  ChooseEnabled("FileApri");
  EXPECT_EQ(dialogs_->Messages(),
            QStringList{"I mesi da pensionato sono superiori ai mesi da titolare"});
  EXPECT_EQ(fresh->Contrib(0)->Contents(), "") << "the results stay as they were";
  EXPECT_EQ(fresh->MesiPens(0)->Contents(), "8");
  EXPECT_EQ(fresh->Title(), kDesign + " - mesi.qvarc");
  // Even with the check's message, the opened window counts as unchanged.
  EXPECT_FALSE(fresh->ContentsChanged());
}

// A category other than 0 opens as a trader, as a save writes it: the
// button checked, the figures a trader's, the file unchanged by a save. A
// flag other than 1 leaves the box off.
TEST_F(Documents, OddCategoryOpensAsATrader) {
  RigaArchivio riga;
  // The reference file uses Categoria 1, the value a trader is saved with.
  riga.Categoria = 1;
  riga.Anno = 10;
  riga.Blocco[0] = {"12", "", "", "30000"};
  const QString trader = Path("commerciante.qvarc");
  ASSERT_TRUE(SalvaconnomeArchivio(trader, riga).Ok());
  Window1* reference = Nuovo();
  dialogs_->SetNextFileName(trader);
  ChooseEnabled("FileApri");
  ASSERT_FALSE(reference->CtrMinimale(0)->Contents().isEmpty());

  // Values other than 0 and 1, each written into its own copy of the row.
  for (const char* categoria : {"7", "5", "-1"}) {
    SCOPED_TRACE(categoria);
    const QString file = Path(QStringLiteral("cat%1.qvarc").arg(categoria));
    ASSERT_TRUE(SalvaconnomeArchivio(file, riga).Ok());
    {
      database::Database db;
      db.SetDatabaseFile(file);
      ASSERT_TRUE(db.Connect());
      // CheckTipo 3 is a flag other than 1, so the box must come up off.
      ASSERT_TRUE(db.SQLExecute(QStringLiteral("UPDATE Archivio SET CheckTipo = 3, Categoria = ") +
                                categoria));
    }
    Window1* w = Nuovo();
    // A new window starts as the other category with the box turned on, so the open has to change
    // both.
    ASSERT_TRUE(w->rbArt()->Value());
    w->cbNoAnz()->SetValue(true);
    dialogs_->SetNextFileName(file);
    ChooseEnabled("FileApri");
    EXPECT_FALSE(w->rbArt()->Value());
    EXPECT_TRUE(w->rbComm()->Value());
    EXPECT_FALSE(w->cbNoAnz()->Value());
    EXPECT_EQ(w->CtrMinimale(0)->Contents(), reference->CtrMinimale(0)->Contents());
    EXPECT_EQ(w->Contrib(0)->Contents(), reference->Contrib(0)->Contents());
    EXPECT_FALSE(w->ContentsChanged());
    ChooseEnabled("FileSalva");
    database::Database db;
    db.SetDatabaseFile(file);
    ASSERT_TRUE(db.Connect());
    auto rs = db.SQLSelectReadOnly(QStringLiteral("select Categoria from Archivio"));
    ASSERT_TRUE(rs && !rs->AtEnd());
    // The save writes back 1, the category the window shows, whatever odd value was read.
    EXPECT_EQ(rs->Field(QStringLiteral("Categoria"))->IntegerValue(), 1) << "written as shown";
  }
}

// Save as onto the name of a file another window holds is refused: two
// windows never hold one file. The document still there already exists; a
// name whose file was deleted since cannot be made.
TEST_F(Documents, SaveAsOntoTheNameOfAnotherWindowsFileIsRefused) {
  struct Case {
    const char* what;
    bool deleted;
    const char* message;
  } cases[] = {{"present", false, "L'archivio già esiste"},
               {"deleted since", true, "Archivio non creato"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QString::fromLatin1(c.what) + QStringLiteral(".qvarc");
    const QString file = Document(name);
    dialogs_->Clear();
    Window1* first = Nuovo();
    dialogs_->SetNextFileName(file);
    ChooseEnabled("FileApri");
    // The window holds the absolute path of the file it opened.
    ASSERT_EQ(first->NomeArchivio, QFileInfo(file).absoluteFilePath());
    if (c.deleted) {
      ASSERT_TRUE(QFile::remove(file));
    }
    // Read after any deletion; in the "deleted since" case it reads a file that is gone.
    const QByteArray before = ReadAll(file);

    Window1* second = Nuovo();
    Fill(second);
    const QString title = second->Title();
    dialogs_->Clear();
    // "/." names the same file through another string, so the refusal has to go by the file, not
    // by the text.
    dialogs_->SetNextFileName(QDir(dir_.path() + QStringLiteral("/.")).filePath(name));
    ChooseEnabled("FileSalvaconnome");

    EXPECT_EQ(dialogs_->Messages(), QStringList{c.message});
    EXPECT_EQ(QFileInfo::exists(file), !c.deleted) << "no file made";
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(second->NomeArchivio.isEmpty());
    EXPECT_EQ(second->Title(), title);
    EXPECT_TRUE(second->ContentsChanged());

    // Any other name saves as usual.
    dialogs_->SetNextFileName(Path(QStringLiteral("nuovo %1.qvarc").arg(c.what)));
    ChooseEnabled("FileSalvaconnome");
    EXPECT_EQ(second->NomeArchivio, Path(QStringLiteral("nuovo %1.qvarc").arg(c.what)));
  }
}

// A file whose name is not UTF-8 ("bad\xff\xfename.qvarc") reaches us from a
// file dialog as the text Qt shows for it, with U+FFFD: encoded again, that
// text names another file. Neither open nor save as ever goes there.
TEST_F(Documents, ANameThatIsNotUtf8IsNeverTurnedIntoAnother) {
  // U+FFFD twice in UTF-8, the text the dialog shows for the two bytes that are not UTF-8.
  const QString shown = QString::fromUtf8("bad\xef\xbf\xbd\xef\xbf\xbdname.qvarc");
  const QByteArray bad = QFile::encodeName(dir_.path()) + "/bad\xff\xfename.qvarc";
  // A real document is moved to the name with the raw bytes.
  ASSERT_EQ(
      ::rename(QFile::encodeName(Document("bad.qvarc", "bytes")).constData(), bad.constData()), 0);
  // A second document sits at the name the shown text encodes to, so following the text would open
  // the wrong file.
  const QString other = Document(shown, QStringLiteral("un altro"));

  Window1* w = Nuovo();
  Fill(w, QStringLiteral("da tenere"));
  const QString title = w->Title();
  // Alternate answers the save prompt with "Non Salvare", so the open dialog comes next.
  dialogs_->SetNextAnswer(platform::MessageButton::Alternate);
  dialogs_->SetNextFileName(other);
  ChooseEnabled("FileApri");
  // Save prompt, open dialog, then a beep and the message box for the refusal.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::MessageSheet, Kind::Open, Kind::Beep, Kind::MsgBox}));
  EXPECT_EQ(dialogs_->Messages(), QStringList{"L'archivio non può essere aperto"});
  EXPECT_EQ(w->DatiAnag()->Contents(), "da tenere");
  EXPECT_EQ(w->Title(), title);
  EXPECT_TRUE(w->NomeArchivio.isEmpty());

  // Save as onto the file the dialog showed under that name.
  ASSERT_TRUE(QFile::remove(other));
  dialogs_->Clear();
  dialogs_->SetNextFileName(other);
  ChooseEnabled("FileSalvaconnome");
  EXPECT_EQ(dialogs_->Messages(), QStringList{"Archivio non creato"});
  EXPECT_FALSE(QFileInfo::exists(other)) << "no file made under the other name";
  EXPECT_TRUE(w->NomeArchivio.isEmpty());
  EXPECT_TRUE(w->ContentsChanged());
}

// Files that are not documents of ours: a beep, the message, the window as
// it was.
TEST_F(Documents, RefusedFilesLeaveTheWindowAsItWas) {
  // Fixture files that each fail a different check of a document.
  const char* fixtures[] = {"testo.qvarc",         "vuoto.qvarc",         "senza-tabella.qvarc",
                            "senza-righe.qvarc",   "senza-colonna.qvarc", "tipo-errato.qvarc",
                            "anno-negativo.qvarc", "troncato.qvarc",      "trigger.qvarc",
                            "vista.qvarc"};
  Window1* w = Nuovo();
  // Filled once; the window stays changed through every refusal, so each pass meets the save
  // prompt again.
  Fill(w, QStringLiteral("da tenere"));
  const QString title = w->Title();
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    const QString file = Copy(fixture, QString::fromLatin1(fixture));
    dialogs_->Clear();
    // "Non Salvare" each time, so that the open dialog follows the prompt.
    dialogs_->SetNextAnswer(platform::MessageButton::Alternate);
    dialogs_->SetNextFileName(file);
    ChooseEnabled("FileApri");
    ASSERT_EQ(Kinds(),
              (std::vector<Kind>{Kind::MessageSheet, Kind::Open, Kind::Beep, Kind::MsgBox}));
    EXPECT_EQ(dialogs_->Messages(), QStringList{"L'archivio non può essere aperto"});
    EXPECT_EQ(w->DatiAnag()->Contents(), "da tenere");
    EXPECT_EQ(w->Title(), title);
    EXPECT_TRUE(w->NomeArchivio.isEmpty());
    EXPECT_TRUE(w->ContentsChanged());
  }
}

// Every refusal of a document shows its message and leaves the reason for it
// in the log, after the message, so that a failed save leaves its cause.
TEST_F(Documents, ARefusalLeavesItsReasonInTheLog) {
  const QString text = Path("appunti.qvarc");  // text, no document
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("solo testo\n");
  }
  // A fixture holding a year the program's table does not cover.
  const QString year = Copy("anno-11.qvarc", QStringLiteral("anno-11.qvarc"));
  struct Case {
    const char* what;
    std::function<void()> act;
    QString message;
    QString reason;  // part of the reason logged
  };
  const Case cases[] = {
      {"save of a deleted file",
       [&] {
         const QString file = Document("cancellato.qvarc");
         Window1* w = Aperto(file);
         w->DatiAnag()->SetContents(QStringLiteral("cambiato"));
         ASSERT_TRUE(QFile::remove(file));
         dialogs_->Clear();
         ChooseEnabled("FileSalva");
       },
       "Archivio non modificabile", ""},
      {"save as onto a file that is no document",
       [&] {
         Fill(Nuovo());
         dialogs_->SetNextFileName(text);
         ChooseEnabled("FileSalvaconnome");
       },
       "Archivio non creato", text},
      {"open of a file that is no document",
       [&] {
         Nuovo();
         dialogs_->SetNextFileName(text);
         ChooseEnabled("FileApri");
       },
       "L'archivio non può essere aperto", ""},
      {"open of a year beyond the table",
       [&] {
         Nuovo();
         dialogs_->SetNextFileName(year);
         ChooseEnabled("FileApri");
       },
       "Questa versione dell'applicazione non può gestire questo anno!", "anno 11"},
  };
  // Static because the handler is a lambda without captures, which alone converts to the function
  // pointer qInstallMessageHandler takes.
  static QStringList logged;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Only warnings are collected; the reasons are logged at that level.
        if (type == QtWarningMsg) logged << text;
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_->Clear();
    logged.clear();
    c.act();
    EXPECT_EQ(dialogs_->Messages(), QStringList{c.message});
    // The reason line is the shown message, a colon and a space, then the cause.
    const QStringList reasons = logged.filter(c.message + ": ");
    ASSERT_EQ(reasons.size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(reasons[0].startsWith(c.message + ": ")) << reasons[0].toStdString();
    // At least one character follows ": ", so the line holds more than the message.
    EXPECT_GT(reasons[0].size(), c.message.size() + 2) << "a reason after the message";
    // An empty expected part, as in two cases, matches any reason.
    EXPECT_TRUE(reasons[0].contains(c.reason)) << reasons[0].toStdString();
  }
  // The previous handler is put back before the test ends.
  qInstallMessageHandler(previous);
  // Resets the shell's AnnoError flag after the year case.
  shell_->AnnoError = false;
}

// --- The save prompts ---

struct CloseCase {
  const char* name;
  // The window is saved once first, so "Salva" in the prompt writes in place instead of asking for
  // a name.
  bool withFile;
  // The button the prompt is answered with; without one the window is left unchanged and no prompt
  // is expected.
  std::optional<platform::MessageButton> answer;  // none: no prompt expected
  // What the save after "Salva" meets: a name given, a cancelled dialog, a deleted file, an
  // existing file, or no save at all.
  enum { Save, Cancel, Fail, Exists, None } saveStep;
  bool staysOpen;
};

class ClosePrompt : public Documents, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePrompt, EveryRoad) {
  const CloseCase& c = GetParam();
  QPointer<Window1> w = Nuovo();
  const QString file = Path("doc.qvarc");
  if (c.withFile) {
    dialogs_->SetNextFileName(file);
    ChooseEnabled("FileSalvaconnome");
    dialogs_->Clear();
  }
  // Changes are made only when a prompt is expected.
  if (c.answer) Fill(w, QStringLiteral("modificato"));
  const QString title = w->Title();
  if (c.answer) dialogs_->SetNextAnswer(*c.answer);
  // A window without a file saves through a save-as dialog, so its name is queued.
  if (c.saveStep == CloseCase::Save && !c.withFile) dialogs_->SetNextFileName(file);
  if (c.saveStep == CloseCase::Cancel) dialogs_->SetNextFileCancelled();
  if (c.saveStep == CloseCase::Fail) {
    // The window's file is deleted so that the in-place save fails.
    ASSERT_TRUE(QFile::remove(file));
  }
  if (c.saveStep == CloseCase::Exists) {
    // Another document is placed at the name, so the save as is refused as already existing.
    Document("doc.qvarc", QStringLiteral("altro"));
    dialogs_->SetNextFileName(file);
  }
  // Taken after the setup so that the "Exists" case can check that the other document stays as it
  // was.
  const QByteArray before = ReadAll(file);

  ChooseEnabled("FileChiudi");

  if (c.answer) {
    ASSERT_FALSE(dialogs_->Questions().empty());
    const Question& sheet = dialogs_->Questions()[0];
    EXPECT_EQ(sheet.kind, Kind::MessageSheet);
    EXPECT_EQ(sheet.parent, w.data());
    EXPECT_EQ(sheet.icon, platform::MessageIcon::Caution);
    EXPECT_EQ(sheet.text, kSheetMessage);
    EXPECT_EQ(sheet.explanation, kCloseExplanation);
    // The buttons in order: "Salva", "Non Salvare", "Annulla".
    EXPECT_EQ(sheet.buttons, (QStringList{"Salva", "Non Salvare", "Annulla"}));
  } else {
    EXPECT_EQ(Kinds(), std::vector<Kind>{});
  }
  EXPECT_EQ(IsOpen(w), c.staysOpen);
  if (c.staysOpen) {
    EXPECT_TRUE(w->ContentsChanged());
    EXPECT_EQ(w->Title(), title);
    EXPECT_EQ(w->DatiAnag()->Contents(), "modificato");
    EXPECT_TRUE(Listed(w));
  } else {
    // A closed window leaves no entry in the shell's list.
    EXPECT_EQ(Entries(), QStringList{});
  }
  switch (c.saveStep) {
    case CloseCase::Save:
      EXPECT_EQ(Read(file).DatiAnag, "modificato");
      break;
    case CloseCase::Fail:
      EXPECT_EQ(dialogs_->Messages(), QStringList{"Archivio non modificabile"});
      break;
    case CloseCase::Exists:
      EXPECT_EQ(dialogs_->Messages(), QStringList{"L'archivio già esiste"});
      EXPECT_EQ(ReadAll(file), before);
      break;
    default:
      EXPECT_EQ(dialogs_->Messages(), QStringList{});
  }
}

using B = platform::MessageButton;
// Cancel keeps the window open; Alternate closes it without saving; Action saves it, and the
// window stays open when that save is cancelled, fails or meets an existing file.
INSTANTIATE_TEST_SUITE_P(
    Documents, ClosePrompt,
    ::testing::Values(CloseCase{"Unchanged", false, std::nullopt, CloseCase::None, false},
                      CloseCase{"Annulla", false, B::Cancel, CloseCase::None, true},
                      CloseCase{"NonSalvare", false, B::Alternate, CloseCase::None, false},
                      CloseCase{"SalvaAsNew", false, B::Action, CloseCase::Save, false},
                      CloseCase{"SalvaInPlace", true, B::Action, CloseCase::Save, false},
                      CloseCase{"SalvaSheetCancelled", false, B::Action, CloseCase::Cancel, true},
                      CloseCase{"SalvaFails", true, B::Action, CloseCase::Fail, true},
                      CloseCase{"SalvaOntoExisting", false, B::Action, CloseCase::Exists, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Documents, OpenPromptSalvaWithTheSheetCancelledOpensNothing) {
  Window1* w = Nuovo();
  Fill(w);
  // "Salva" at the open prompt brings up a save-as dialog, which the next line cancels.
  dialogs_->SetNextAnswer(platform::MessageButton::Action);
  dialogs_->SetNextFileCancelled();
  ChooseEnabled("FileApri");
  // No open dialog follows the cancelled save.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::MessageSheet, Kind::SaveAs}));
  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_TRUE(w->NomeArchivio.isEmpty());
}

TEST_F(Documents, OpenPromptSalvaSavesThenOpens) {
  const QString other = Document("altro.qvarc");
  Window1* w = Nuovo();
  Fill(w);
  dialogs_->SetNextAnswer(platform::MessageButton::Action);
  dialogs_->SetNextFileName(Path("mio.qvarc"));
  // Two names queued in order: the first for the save as, the second for the open that comes after
  // it.
  dialogs_->SetNextFileName(other);
  ChooseEnabled("FileApri");
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::MessageSheet, Kind::SaveAs, Kind::Open}));
  EXPECT_EQ(Read(Path("mio.qvarc")).DatiAnag, "Anna Bianchi");
  EXPECT_EQ(w->NomeArchivio, other);
  EXPECT_EQ(w->Title(), kDesign + " - altro.qvarc");
  EXPECT_FALSE(w->ContentsChanged());
}

TEST_F(Documents, OpenPromptNonSalvareThenDialogCancelledKeepsTheChanges) {
  Window1* w = Nuovo();
  Fill(w);
  // "Non Salvare", then the open dialog cancelled: nothing is loaded and the changes stay.
  dialogs_->SetNextAnswer(platform::MessageButton::Alternate);
  dialogs_->SetNextFileCancelled();
  ChooseEnabled("FileApri");
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::MessageSheet, Kind::Open}));
  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_EQ(w->DatiAnag()->Contents(), "Anna Bianchi");
}

// Quitting stops at a window whose save did not go through.
TEST_F(Documents, QuittingStopsAtAWindowWhoseSaveFailed) {
  QPointer<Window1> back = Nuovo();
  QPointer<Window1> front = Nuovo();
  Fill(front);
  // The front window's prompt is answered "Salva" and the save-as dialog is cancelled, so its save
  // never goes through.
  dialogs_->SetNextAnswer(platform::MessageButton::Action);
  dialogs_->SetNextFileCancelled();
  shell_->Quit();
  // Quitting stopped there: neither window closed, and the front one is still changed and no
  // longer quitting.
  EXPECT_TRUE(IsOpen(front));
  EXPECT_TRUE(IsOpen(back));
  EXPECT_TRUE(front->ContentsChanged());
  EXPECT_FALSE(front->Quitting());
}

}  // namespace
}  // namespace quotavia::windowtest
