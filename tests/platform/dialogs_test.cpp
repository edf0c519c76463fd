// The dialog seam: it reaches the application's dialogs, and file dialogs
// given no folder start in the Documents folder; Qt's own dialogs are shown
// modal as asked and give the answer the user gave.

#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Printing.h"
#include "tests/support/DialogSamples.h"
#include "tests/support/Helpers.h"
#include "tests/support/TestDialogs.h"

namespace platform {
namespace {

using support::DocumentDialog;
using support::kDocumentFilter;
using support::SavePrompt;

// --- Who owns the dialogs, where file dialogs start ----------------------

// Given no folder, both file dialogs start in the user's Documents folder.
TEST(DialogSeam, CancelledFileDialogsGiveNoFileAndStartInDocuments) {
  // Each of the two calls scripts a cancelled answer for one of the two file dialogs that follow,
  // in order.
  support::ScriptedDialogs& d = TestDialogs();
  d.SetNextFileCancelled();
  d.SetNextFileCancelled();
  EXPECT_EQ(SaveAsSheet(nullptr, DocumentDialog({}, {})), std::nullopt);
  EXPECT_EQ(OpenDialog(DocumentDialog({}, {})), std::nullopt);
  // Each file dialog the scripted seam was asked for is recorded, together with the folder it was
  // given to start in.
  ASSERT_EQ(d.Questions().size(), 2u);
  // Checked first, so two empty folders cannot pass the comparisons below by matching each other.
  EXPECT_FALSE(DocumentsFolder().isEmpty());
  EXPECT_EQ(d.Questions()[0].folder, DocumentsFolder());
  EXPECT_EQ(d.Questions()[1].folder, DocumentsFolder());
}

// The Documents folder when it exists, otherwise the home folder.
TEST(DocumentsFolder, IsTheHomeFolderWhileThereIsNoDocumentsFolder) {
  const QDir home = QDir::home();
  const QString documents = home.filePath(QStringLiteral("Documents"));
  ASSERT_FALSE(QFileInfo::exists(documents)) << "the tests' private home starts empty";
  EXPECT_EQ(DocumentsFolder(), home.absolutePath());
  // Creating and then removing the folder returns the home to its empty state. This lets other
  // tests that expect DocumentsFolder() find the same folder.
  ASSERT_TRUE(home.mkdir(QStringLiteral("Documents")));
  EXPECT_EQ(DocumentsFolder(), documents);
  ASSERT_TRUE(home.rmdir(QStringLiteral("Documents")));
}

TEST(DialogSeam, ReachesTheApplicationsDialogsOrQtsWithoutOne) {
  // Saves the scripted dialogs the suite runs with and clears them, so CurrentDialogs() falls back
  // to the application's own.
  Dialogs* scripted = DialogsForTesting();
  SetDialogsForTesting(nullptr);
  {
    // Held by unique_ptr so the application is destroyed at the end of the block, after which the
    // test expects it to be unregistered.
    auto app = std::make_unique<Application>();
    EXPECT_EQ(CurrentApplication(), app.get());  // it registers itself
    EXPECT_EQ(&CurrentDialogs(), &app->GetDialogs());
    EXPECT_NE(dynamic_cast<QtDialogs*>(&CurrentDialogs()), nullptr);
    SetDialogsForTesting(scripted);
    EXPECT_EQ(&CurrentDialogs(), scripted);  // a test's dialogs come first
    SetDialogsForTesting(nullptr);
  }
  EXPECT_EQ(CurrentApplication(), nullptr);
  EXPECT_NE(dynamic_cast<QtDialogs*>(&CurrentDialogs()), nullptr);
  // Puts the scripted dialogs back for the tests that follow.
  SetDialogsForTesting(scripted);
}

// --- Qt's own dialogs, answered from a timer ------------------------------

// The first visible top-level widget of class T, or nullptr.
template <class T>
T* Shown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // qobject_cast yields nullptr for other classes. Hidden widgets are skipped so a dialog is
    // handled only once it is on screen.
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  }
  return nullptr;
}

// Runs act on the dialog of class T once it shows. A deadline rejects every
// dialog left open after a few seconds, so nothing waits for a person.
template <class T>
class WhenShown {
 public:
  // The call under test returns only once its dialog closes, so the answer has to come from this
  // timer, firing while that dialog waits for input. Polling runs every 10 ms from construction.
  explicit WhenShown(std::function<void(T*)> act) : act_(std::move(act)) {
    clock_.start();
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (T* dialog = Shown<T>()) {
        // Stopped before acting because act_ may itself spin the event loop (Type waits for the
        // window to become active). A timer still running would then call act_ again on the same
        // dialog.
        poll_.stop();
        seen_ = true;
        act_(dialog);
      } else if (clock_.elapsed() > 10000) {
        poll_.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        }
      }
    });
    poll_.start();
  }
  // Lets a test tell a dialog that never appeared from one that was answered.
  bool Seen() const { return seen_; }

 private:
  std::function<void(T*)> act_;
  // The connected lambda captures this, so it relies on the timer dying with the object. The
  // object must outlive the dialog it waits for.
  QTimer poll_;
  QElapsedTimer clock_;
  bool seen_ = false;
};

class QtDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(400, 300);
    // A shown window gives the dialogs a visible parent to be window-modal to.
    window_.show();
  }
  QWidget window_;
  // Called directly, bypassing the dialog seam.
  QtDialogs qt_;
};

TEST_F(QtDialogsTest, MessageSheetIsModalToItsWindowAndTellsTheButtonPressed) {
  struct Row {
    const char* caption;
    MessageButton answer;
  };
  const Row rows[] = {{"Salva", MessageButton::Action},
                      {"Non Salvare", MessageButton::Alternate},
                      {"Annulla", MessageButton::Cancel}};
  for (const Row& r : rows) {
    QStringList captions;
    WhenShown<QMessageBox> user([&](QMessageBox* box) {
      EXPECT_EQ(box->windowModality(), Qt::WindowModal);
      EXPECT_EQ(box->parentWidget(), &window_);
      EXPECT_EQ(box->text(), QStringLiteral("Il documento è stato cambiato."));
      EXPECT_EQ(box->informativeText(), QStringLiteral("Salvare i cambiamenti correnti?"));
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      // Clicking does not end the loop, so every button's caption is still collected.
      for (QAbstractButton* b : box->buttons()) {
        captions << b->text();
        if (b->text() == QString::fromUtf8(r.caption)) b->click();
      }
    });
    EXPECT_EQ(qt_.ShowMessageSheet(&window_, SavePrompt()), r.answer) << r.caption;
    EXPECT_TRUE(user.Seen());
    // Sorted so the check does not depend on the order the box lays its buttons out in.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Annulla", "Non Salvare", "Salva"}));
  }
}

TEST_F(QtDialogsTest, EscapeAnswersTheCancelButton) {
  // reject() is what Escape triggers on a message box, and it is expected to map to Cancel.
  WhenShown<QMessageBox> user([](QMessageBox* box) { box->reject(); });
  EXPECT_EQ(qt_.ShowMessageSheet(&window_, SavePrompt()), MessageButton::Cancel);
}

TEST_F(QtDialogsTest, PrintAndPageSetupDialogsAreModalToTheWindowAndCanBeCancelled) {
  QPrinter printer;
  WhenShown<QPrintDialog> print([&](QPrintDialog* d) {
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->parentWidget(), &window_);
    d->reject();
  });
  EXPECT_FALSE(qt_.PrintDialog(&window_, printer));
  EXPECT_TRUE(print.Seen());

  WhenShown<QPageSetupDialog> setup([&](QPageSetupDialog* d) {
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    d->accept();
  });
  EXPECT_TRUE(qt_.PageSetupDialog(&window_, printer));
  EXPECT_TRUE(setup.Seen());
}

// With no printer installed (CI has no CUPS queue), Qt's print dialog still
// offers printing into a PDF file; a job accepted there writes the file.
TEST_F(QtDialogsTest, PrintDialogOffersAPdfFileAndPrintsIntoIt) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("finestra.pdf"));
  PrinterSetup setup;
  setup.SetLandscape(true);
  QStringList offered;
  WhenShown<QPrintDialog> print([&](QPrintDialog* d) {
    // "printers" and "filename" are object names inside Qt's own print dialog. If either is
    // missing, rejecting lets the assertion below report which printers were offered.
    auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
    int pdfEntry = -1;
    for (int i = 0; printers && i < printers->count(); ++i) {
      offered << printers->itemText(i);
      if (printers->itemText(i).contains(QLatin1String("PDF"))) pdfEntry = i;
    }
    if (pdfEntry < 0 || !file) {
      d->reject();
      return;
    }
    printers->setCurrentIndex(pdfEntry);
    file->setText(pdf);
    d->accept();
  });
  // The real Qt dialogs go through the seam only for this one call. The seam is restored before
  // any ASSERT, which would otherwise return early and leave it set.
  SetDialogsForTesting(&qt_);
  std::unique_ptr<Graphics> g = OpenPrinterDialog(setup, &window_);
  SetDialogsForTesting(&TestDialogs());
  ASSERT_TRUE(print.Seen());
  ASSERT_NE(g, nullptr) << offered.join(QStringLiteral(", ")).toStdString();
  QPixmap picture(100, 50);
  picture.fill(Qt::black);
  // Draws the 100×50 picture scaled into 75×37 so the job has something to print.
  g->DrawPicture(picture, QRect(0, 0, 75, 37), QRect(0, 0, 100, 50));
  // The file is read only after this line, since the job is what writes it.
  g.reset();  // ends the job
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Every PDF file begins with "%PDF-".
  EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
  // The dialog's choice of PDF output is kept in the setup's printer, and the landscape setting
  // survives the dialog.
  EXPECT_EQ(setup.Printer().outputFormat(), QPrinter::PdfFormat);
  EXPECT_TRUE(setup.Landscape());
}

class QtFileDialogsTest : public QtDialogsTest {
 protected:
  // Types name into the dialog's file-name field and presses its button.
  static void Type(QFileDialog* d, const QString& name) {
    // "fileNameEdit" is the object name of the name field in Qt's non-native file dialog.
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // The dialog must be active before the field can take focus. Asserting focus makes a failure
    // show up here rather than as a wrong file name.
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    edit->setFocus(Qt::OtherFocusReason);  // as when the user types there
    ASSERT_TRUE(edit->hasFocus());
    edit->setText(name);
    // A direct call to the accept slot, as pressing the dialog's button would.
    QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
  }
  QTemporaryDir dir_;
};

TEST_F(QtFileDialogsTest, SaveAsSheetStartsInTheFolderFilteredAndAddsTheSuffix) {
  WhenShown<QFileDialog> user([&](QFileDialog* d) {
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->parentWidget(), &window_);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Salva con nome"));
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->nameFilters(), QStringList{kDocumentFilter});
    EXPECT_EQ(QDir(d->directory()), QDir(dir_.path()));
    // "Rossi S.p.A" ends in ".A", not the document suffix, so ".qvarc" is expected to be appended,
    // giving "Rossi S.p.A.qvarc".
    Type(d, QStringLiteral("Rossi S.p.A"));
  });
  EXPECT_EQ(
      qt_.SaveAsSheet(&window_, DocumentDialog(QStringLiteral("Salva con nome"), dir_.path())),
      dir_.filePath(QStringLiteral("Rossi S.p.A.qvarc")));
  EXPECT_TRUE(user.Seen());
}

TEST_F(QtFileDialogsTest, SaveAsSheetAsksBeforeReplacingTheFileWithTheSuffix) {
  QFile existing(dir_.filePath(QStringLiteral("rossi.qvarc")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QString asked;
  std::unique_ptr<WhenShown<QMessageBox>> confirm;
  WhenShown<QFileDialog> user([&](QFileDialog* d) {
    // Created only once the file dialog is up, and held by the outer pointer so it keeps polling
    // after this callback returns, until the overwrite question shows.
    confirm = std::make_unique<WhenShown<QMessageBox>>([&](QMessageBox* box) {
      asked = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    // Typed without a suffix. The question must name "rossi.qvarc", so the suffix is added before
    // the check for an existing file.
    Type(d, QStringLiteral("rossi"));
  });
  EXPECT_EQ(
      qt_.SaveAsSheet(&window_, DocumentDialog(QStringLiteral("Salva con nome"), dir_.path())),
      existing.fileName());
  EXPECT_TRUE(asked.contains(QStringLiteral("rossi.qvarc"))) << asked.toStdString();
}

// A folder that does not exist: both dialogs start in the Documents folder
// (or the home folder) with an empty file-name box.
TEST_F(QtFileDialogsTest, AMissingFolderIsNeverOfferedAsAFileName) {
  // A path inside the fresh temporary folder that does not exist.
  const QString missing = dir_.filePath(QStringLiteral("Documents"));
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "save as" : "open");
    QString shownFolder, shownName;
    WhenShown<QFileDialog> user([&](QFileDialog* d) {
      shownFolder = d->directory().absolutePath();
      if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        shownName = edit->text();
      d->reject();
    });
    const FileDialog d = DocumentDialog(QStringLiteral("Dialogo"), missing);
    EXPECT_EQ(save ? qt_.SaveAsSheet(&window_, d) : qt_.OpenDialog(&window_, d), std::nullopt);
    ASSERT_TRUE(user.Seen());
    EXPECT_EQ(shownFolder, DocumentsFolder());
    // The missing path must not reappear as a file name in the name box.
    EXPECT_EQ(shownName, QString());
  }
}

TEST_F(QtFileDialogsTest, OpenDialogIsApplicationModalAndGivesOneExistingFile) {
  QFile existing(dir_.filePath(QStringLiteral("bianchi.qvarc")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  WhenShown<QFileDialog> user([&](QFileDialog* d) {
    // Unlike the window-modal save sheet, the open dialog blocks the whole application.
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(d->nameFilters(), QStringList{kDocumentFilter});
    Type(d, QStringLiteral("bianchi.qvarc"));
  });
  EXPECT_EQ(qt_.OpenDialog(&window_, DocumentDialog({}, dir_.path())), existing.fileName());

  // A new watcher, created after the first call returned, whose timer had stopped once it acted.
  WhenShown<QFileDialog> cancel([](QFileDialog* d) { d->reject(); });
  EXPECT_EQ(qt_.OpenDialog(&window_, DocumentDialog({}, dir_.path())), std::nullopt);
}

}  // namespace
}  // namespace platform
