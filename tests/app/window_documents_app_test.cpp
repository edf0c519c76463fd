// The calculation window's documents and toolbar where the application
// takes part: the files handed over, "Nuovo" with its window counter, and the
// flag of a document refused for its year that the application's "Apri..."
// clears after the window's own.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdint>

#include "AppTestSupport.h"
#include "archive/Archivio.h"
#include "platform/MenuEnabling.h"
#include "tests/archive/SampleDocuments.h"
#include "tests/support/TestDialogs.h"

namespace quotavia::testing {
namespace {

using Kind = support::Question::Kind;
const QString kDesign = QString::fromLatin1(Window1::kDesignTitle);
const QString kOpenExplanation = QStringLiteral("Salvare i cambiamenti correnti? ");
const QString kSheetMessage = QStringLiteral("Il documento è stato cambiato.");

class WindowDocuments : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(dir_.isValid());
    app_->TabArt.Build();
  }
  void TearDown() override {
    for (platform::Window* w : OpenWindows(*app_)) w->SetContentsChanged(false);
    AppFixture::TearDown();
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Doc(const QString& name) const { return Path(name); }

  // A document on disk: an owner with income, months and year 2013.
  QString Document(const QString& name) { return samples::Document(Path(name)); }
  QString Copy(const char* fixture, const QString& name) {
    return samples::Copy(fixture, Path(name));
  }

  Window1* NewWindow() { return new Window1(*app_); }
  Window1* Nuovo() { return ChooseNuovo(); }

  // A new window with file opened into it by "Apri...".
  Window1* Aperto(const QString& file) {
    Window1* w = Nuovo();
    dialogs_->SetNextFileName(file);
    ChooseEnabled("FileApri");
    EXPECT_EQ(w->NomeArchivio, file);
    return w;
  }

  static void Fill(Window1* w) {
    w->DatiAnag()->SetContents(QStringLiteral("Anna Bianchi"));
    w->MesiTit(0)->SetContents(QStringLiteral("12"));
    w->Reddito(0)->SetContents(QStringLiteral("25000"));
    w->MesiTit(1)->SetContents(QStringLiteral("10"));
    w->Reddito(1)->SetContents(QStringLiteral("40000"));
    ASSERT_TRUE(w->ContentsChanged());
  }

  // A toolbar button clicked as the user does.
  static void Click(Window1* w, const char* name) {
    auto* button = w->Toolbar11()->Child(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    auto* widget = qobject_cast<QToolButton*>(w->Toolbar11()->widgetForAction(button));
    ASSERT_NE(widget, nullptr) << name;
    widget->click();
  }

  static QStringList Entries() { return EntryTexts(); }

  bool IsOpen(const QPointer<Window1>& w) const {
    for (platform::Window* open : OpenWindows(*app_)) {
      if (open == w.data()) return true;
    }
    return false;
  }

  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& q : dialogs_->Questions()) kinds.push_back(q.kind);
    return kinds;
  }

  support::ScriptedDialogs* dialogs_ = &TestDialogs();
  QTemporaryDir dir_;
};

using WindowToolbar = WindowDocuments;

// A file already held by a window is not opened again, under any name.
TEST_F(WindowDocuments, AFileAlreadyOpenIsNotOpenedAgain) {
  const QString file = Document("uno.qvarc");
  Window1* first = Aperto(file);

  // The same window: unsaved changes stay, still marked changed.
  first->DatiAnag()->SetContents(QStringLiteral("non salvato"));
  dialogs_->Clear();
  dialogs_->SetNextAnswer(platform::MessageButton::Alternate);
  dialogs_->SetNextFileName(file);
  ChooseEnabled("FileApri");
  EXPECT_EQ(first->DatiAnag()->Contents(), "non salvato");
  EXPECT_TRUE(first->ContentsChanged());
  EXPECT_EQ(dialogs_->Messages(), QStringList{});

  // Another window, also through a link and a path with "..".
  ASSERT_TRUE(QFile::link(file, Path("collegamento.qvarc")));
  QDir(dir_.path()).mkdir(QStringLiteral("sotto"));
  for (const QString& name :
       {file, Path("collegamento.qvarc"), Path("sotto/../uno.qvarc"), Path("./uno.qvarc")}) {
    SCOPED_TRACE(name.toStdString());
    Window1* other = Nuovo();
    dialogs_->Clear();
    dialogs_->SetNextFileName(name);
    ChooseEnabled("FileApri");
    EXPECT_TRUE(other->NomeArchivio.isEmpty());
    EXPECT_EQ(other->DatiAnag()->Contents(), "");
    EXPECT_EQ(dialogs_->Messages(), QStringList{});
    const int windows = app_->WindowCount();
    const std::int32_t counter = app_->mWndID;
    app_->HandOver({name});
    EXPECT_EQ(app_->WindowCount(), windows) << "handed over: no new window";
    EXPECT_EQ(app_->mWndID, counter);
    EXPECT_EQ(platform::FrontWindow(), other) << "no window brought forward";
  }
}

// A window whose file was deleted holds nothing: the handed-over name gets
// a new window, whose load fails; that window closes, uncounted, and the
// window menu is as it was.
TEST_F(WindowDocuments, AWindowWhoseFileWasDeletedDoesNotHoldIt) {
  const QString file = Document("via.qvarc");
  Window1* first = Nuovo();
  dialogs_->SetNextFileName(file);
  ChooseEnabled("FileApri");
  ASSERT_TRUE(QFile::remove(file));
  const QStringList entries = Entries();
  const std::int32_t counter = app_->mWndID;
  dialogs_->Clear();
  app_->HandOver({file});
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Beep, Kind::MsgBox}));
  EXPECT_EQ(dialogs_->Messages(), QStringList{"L'archivio non può essere aperto"});
  ASSERT_EQ(app_->WindowCount(), 1);
  EXPECT_EQ(platform::FrontWindow(), first);
  EXPECT_EQ(Entries(), entries);
  EXPECT_EQ(app_->mWndID, counter);
  EXPECT_EQ(first->NomeArchivio, file);
}

// A year beyond the table, chosen with "Apri..." in the only window, which
// holds a document and unsaved changes the user chose not to save: the
// message, and the window stays as it was; no further dialog. The flag is
// cleared by the application's "Apri..." that follows the menu command, and
// stays set after the toolbar's.
TEST_F(WindowDocuments, YearBeyondTheTableKeepsTheWindowItWasChosenFrom) {
  const QString year = Copy("anno-11.qvarc", QStringLiteral("anno-11.qvarc"));
  const QString document = Document(QStringLiteral("rossi.qvarc"));
  QPointer<Window1> w = Nuovo();
  dialogs_->SetNextFileName(document);
  ChooseEnabled("FileApri");
  ASSERT_EQ(w->NomeArchivio, document);
  w->DatiAnag()->SetContents(QStringLiteral("non salvato"));
  const QString title = w->Title();
  for (const bool toolbar : {false, true}) {
    SCOPED_TRACE(toolbar ? "toolbar" : "menu");
    dialogs_->Clear();
    dialogs_->SetNextAnswer(platform::MessageButton::Alternate);
    dialogs_->SetNextFileName(year);
    if (toolbar) {
      w->Toolbar11()->TBApri->trigger();
    } else {
      ChooseEnabled("FileApri");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::MessageSheet, Kind::Open, Kind::MsgBox}));
    EXPECT_EQ(dialogs_->Messages(),
              QStringList{"Questa versione dell'applicazione non può gestire questo anno!"});
    ASSERT_TRUE(IsOpen(w));
    EXPECT_EQ(app_->WindowCount(), 1);
    EXPECT_EQ(w->NomeArchivio, document);
    EXPECT_EQ(w->DatiAnag()->Contents(), "non salvato");
    EXPECT_EQ(w->MesiTit(1)->Contents(), "12");
    EXPECT_EQ(w->Title(), title);
    EXPECT_TRUE(w->ContentsChanged());
    EXPECT_EQ(Entries(), QStringList{title});
    EXPECT_EQ(app_->AnnoError, toolbar);
  }
  app_->AnnoError = false;
}

// "Apri..." in a changed window.
TEST_F(WindowDocuments, OpenPromptAnnullaOpensNothing) {
  Window1* w = Nuovo();
  Fill(w);
  app_->AnnoError = true;
  dialogs_->SetNextAnswer(platform::MessageButton::Cancel);
  ChooseEnabled("FileApri");
  ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::MessageSheet});
  EXPECT_EQ(dialogs_->Questions()[0].explanation, kOpenExplanation) << "with its trailing blank";
  EXPECT_EQ(dialogs_->Questions()[0].text, kSheetMessage);
  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_TRUE(app_->AnnoError) << "the application's handler did not run";
  app_->AnnoError = false;
}

// After a launch with one empty window the counter stands at 2.
TEST_F(WindowToolbar, NuovoMakesTheNextNumberedWindow) {
  app_->Start({});
  ASSERT_EQ(app_->WindowCount(), 1);
  auto* first = dynamic_cast<Window1*>(platform::FrontWindow());
  ASSERT_EQ(app_->mWndID, 2);

  Click(first, "TBNuovo");

  ASSERT_EQ(app_->WindowCount(), 2);
  auto* made = dynamic_cast<Window1*>(platform::FrontWindow());
  ASSERT_NE(made, first);
  EXPECT_EQ(made->Title(), kDesign + QStringLiteral(" 2"));
  EXPECT_EQ(app_->mWndID, 3);
  EXPECT_EQ(Entries(),
            (QStringList{kDesign + QStringLiteral(" "), kDesign + QStringLiteral(" 2")}));
  EXPECT_FALSE(made->ContentsChanged());
  EXPECT_TRUE(dialogs_->Questions().empty());

  Click(made, "TBNuovo");  // from the new window's own toolbar
  EXPECT_EQ(platform::FrontWindow()->Title(), kDesign + QStringLiteral(" 3"));
  EXPECT_EQ(app_->mWndID, 4);
}

// "Apri" in a changed window, answered "Annulla": nothing happens, and the
// application's "Apri..." does not run either.
TEST_F(WindowToolbar, ApriAnnullaInThePromptDoesNothing) {
  Window1* w = NewWindow();
  w->DatiAnag()->SetContents(QStringLiteral("da tenere"));
  app_->AnnoError = true;
  dialogs_->SetNextAnswer(platform::MessageButton::Cancel);

  Click(w, "TBApri");

  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::MessageSheet});
  EXPECT_EQ(dialogs_->Questions()[0].parent, w);
  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_EQ(w->DatiAnag()->Contents(), "da tenere");
  EXPECT_TRUE(app_->AnnoError);
  app_->AnnoError = false;
}

// "Apri" in the only window, loading a year beyond the table: the window
// stays and the flag stays set; once the window is closed, the next
// "Apri..." from the menu with no window shows no dialog and clears it; the
// one after shows the dialog.
TEST_F(WindowToolbar, ApriOfAYearBeyondTheTableKeepsTheFlag) {
  const QString file = Doc(QStringLiteral("anno-11.qvarc"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ARCHIVE_DATA "/anno-11.qvarc"), file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  QPointer<Window1> w = NewWindow();
  dialogs_->SetNextFileName(file);

  Click(w, "TBApri");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Open, Kind::MsgBox}));
  EXPECT_EQ(dialogs_->Messages(),
            QStringList{QString::fromUtf8("Questa versione dell'applicazione non può gestire "
                                          "questo anno!")});
  EXPECT_EQ(app_->WindowCount(), 1);
  EXPECT_TRUE(app_->AnnoError);

  w->close();
  ASSERT_EQ(app_->WindowCount(), 0);
  dialogs_->Clear();
  platform::MenuItem* apri = app_->GetMenuBar()->Find(QStringLiteral("FileApri"));
  platform::UpdateMenus();
  apri->trigger();
  EXPECT_TRUE(dialogs_->Questions().empty());
  EXPECT_FALSE(app_->AnnoError);

  dialogs_->SetNextFileCancelled();
  apri->trigger();
  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Open});
}

}  // namespace
}  // namespace quotavia::testing
