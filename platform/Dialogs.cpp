/*
 * Routes every modal question through the Dialogs that CurrentDialogs picks: a test's if one is
 * installed, else the application's, else a function-local QtDialogs. The free functions at the
 * end look it up afresh on every call. QtDialogs builds Qt's message boxes, file dialogs and
 * printer dialogs, making each one window-modal when given a window and application-modal
 * otherwise. Both file dialogs start in the folder StartFolder picks, and the free SaveAsSheet and
 * OpenDialog first fill an empty folder with DocumentsFolder. Saving uses SaveFileDialog, whose
 * accept appends the default suffix before the dialog's own overwrite check.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include "platform/Application.h"
#include "platform/Window.h"

namespace platform {
namespace {

// A function-local static, so SetDialogsForTesting, DialogsForTesting and CurrentDialogs share one
// pointer; null means no test dialogs are installed.
Dialogs*& Testing() {
  static Dialogs* testing = nullptr;  // not owned
  return testing;
}

// MessageIcon::None, and any value the switch does not name, falls through to no icon.
QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Note:
      return QMessageBox::Information;
    case MessageIcon::Caution:
      return QMessageBox::Warning;
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The folder a file dialog starts in: the one asked for when it exists, else
// the Documents folder. (Qt, given a folder that does not exist, would put its
// name into the file-name box.)
QString StartFolder(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : DocumentsFolder();
}

// Qt's own file dialog (the same on every desktop), adding the default
// suffix to the name typed before Qt checks whether it would replace a file.
class SaveFileDialog : public QFileDialog {
 public:
  SaveFileDialog(QWidget* parent, const FileDialog& d) : QFileDialog(parent, d.title) {
    setDirectory(StartFolder(d.folder));
    suffix_ = d.defaultSuffix;
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(d.filter);
    if (!d.suggestedName.isEmpty()) selectFile(d.suggestedName);
  }

  // Runs when the user accepts. If exactly one non-folder is selected and its name lacks the
  // suffix, the suffix is added first, so QFileDialog::accept checks for a replaced file under the
  // final name. Example: with suffix "txt", typing "notes" becomes "notes.txt" before that check.
  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.first()).isDir() &&
        WithSuffix(files.first(), suffix_) != files.first()) {
      // Onto what the user typed (selectFile leaves a field that has the focus alone).
      if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(WithSuffix(name->text(), suffix_));
      } else {
        selectFile(WithSuffix(files.first(), suffix_));
      }
    }
    QFileDialog::accept();
  }

 private:
  QString suffix_;
};

FileDialog InDocumentsUnlessGiven(FileDialog d) {
  if (d.folder.isEmpty()) d.folder = DocumentsFolder();
  return d;
}

// Questions without a window of their own are parented to the active window, or to FrontWindow()
// when no window is active.
QWidget* ParentForQuestion() {
  QWidget* parent = QApplication::activeWindow();
  return parent ? parent : FrontWindow();
}

}  // namespace

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when Qt reports no Documents location or the one it reports is
  // not an existing folder.
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString WithSuffix(const QString& path, const QString& suffix) {
  if (suffix.isEmpty()) return path;
  const QString dotted = QLatin1Char('.') + suffix;
  // Example with suffix "txt": "a.TXT" stays as it is, "a" becomes "a.txt" and "a.txt.bak" becomes
  // "a.txt.bak.txt".
  return path.endsWith(dotted, Qt::CaseInsensitive) ? path : path + dotted;
}

// Qt's own dialogs.

void QtDialogs::MsgBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quotavia"), text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtDialogs::Beep() { QApplication::beep(); }

MessageButton QtDialogs::ShowMessageSheet(QWidget* window, const MessageDialog& d) {
  // Starts with no buttons, so only the captions given appear: the action button always, and the
  // alternate and cancel buttons only when their captions are not empty.
  QMessageBox box(IconOf(d.icon), QStringLiteral("Quotavia"), d.message, QMessageBox::NoButton,
                  window);
  box.setInformativeText(d.explanation);
  QPushButton* action = box.addButton(d.actionCaption, QMessageBox::AcceptRole);
  QPushButton* alternate = nullptr;
  QPushButton* cancel = nullptr;
  if (!d.alternateCaption.isEmpty()) {
    alternate = box.addButton(d.alternateCaption, QMessageBox::DestructiveRole);
  }
  if (!d.cancelCaption.isEmpty()) {
    cancel = box.addButton(d.cancelCaption, QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
  }
  box.setDefaultButton(action);
  box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
  // Buttons are told apart by pointer, the action button first. Any other answer, such as closing
  // the box, counts as Cancel when there is a cancel button and as Action when there is not.
  QAbstractButton* pressed = box.clickedButton();
  if (pressed == action) return MessageButton::Action;
  if (alternate && pressed == alternate) return MessageButton::Alternate;
  if (cancel) return MessageButton::Cancel;
  return MessageButton::Action;  // closed without a cancel button: as OK
}

std::optional<QString> QtDialogs::SaveAsSheet(QWidget* window, const FileDialog& d) {
  SaveFileDialog dialog(window, d);
  dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  // Nothing comes back when the dialog is rejected, or when it is accepted with no file selected.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::OpenDialog(QWidget* parent, const FileDialog& d) {
  QFileDialog dialog(parent, d.title);
  dialog.setDirectory(StartFolder(d.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFile: the dialog accepts only a single file that already exists.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(d.filter);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool QtDialogs::PageSetupDialog(QWidget* window, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, window);
  dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::PrintDialog(QWidget* window, QPrinter& printer) {
  QPrintDialog dialog(&printer, window);
  dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  return dialog.exec() == QDialog::Accepted;
}

// The seam.

Dialogs& CurrentDialogs() {
  // A test's Dialogs wins even while an application object exists.
  if (Dialogs* testing = Testing()) return *testing;
  if (Application* app = CurrentApplication()) return app->GetDialogs();
  // No application object (a bare window): Qt's dialogs, which keep no state.
  static QtDialogs stateless;
  return stateless;
}

void SetDialogsForTesting(Dialogs* d) { Testing() = d; }
Dialogs* DialogsForTesting() { return Testing(); }

void MsgBox(const QString& text) { CurrentDialogs().MsgBox(ParentForQuestion(), text); }

void Beep() { CurrentDialogs().Beep(); }

MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog) {
  return CurrentDialogs().ShowMessageSheet(window, dialog);
}

std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog) {
  // The folder is filled in before the current Dialogs is called, so test dialogs receive the same
  // folder as Qt's.
  return CurrentDialogs().SaveAsSheet(window, InDocumentsUnlessGiven(dialog));
}

std::optional<QString> OpenDialog(const FileDialog& dialog) {
  return CurrentDialogs().OpenDialog(ParentForQuestion(), InDocumentsUnlessGiven(dialog));
}

bool PageSetupDialog(QWidget* window, QPrinter& printer) {
  return CurrentDialogs().PageSetupDialog(window, printer);
}

bool PrintDialog(QWidget* window, QPrinter& printer) {
  return CurrentDialogs().PrintDialog(window, printer);
}

}  // namespace platform
