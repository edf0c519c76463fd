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
#include <algorithm>

#include "platform/Application.h"
#include "platform/Window.h"

namespace platform {
namespace {

Dialogs*& Testing() {
  static Dialogs* testing = nullptr;  // not owned
  return testing;
}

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

QWidget* ParentForQuestion() {
  QWidget* parent = QApplication::activeWindow();
  return parent ? parent : FrontWindow();
}

}  // namespace

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString WithSuffix(const QString& path, const QString& suffix) {
  if (suffix.isEmpty()) return path;
  const QString dotted = QLatin1Char('.') + suffix;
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
  QAbstractButton* pressed = box.clickedButton();
  if (pressed == action) return MessageButton::Action;
  if (alternate && pressed == alternate) return MessageButton::Alternate;
  if (cancel) return MessageButton::Cancel;
  return MessageButton::Action;  // closed without a cancel button: as OK
}

std::optional<QString> QtDialogs::SaveAsSheet(QWidget* window, const FileDialog& d) {
  SaveFileDialog dialog(window, d);
  dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::OpenDialog(QWidget* parent, const FileDialog& d) {
  QFileDialog dialog(parent, d.title);
  dialog.setDirectory(StartFolder(d.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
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

// The scripted dialogs of the tests.

const char* KindName(Question::Kind kind) {
  switch (kind) {
    case Question::Kind::MsgBox:
      return "message box";
    case Question::Kind::Beep:
      return "beep";
    case Question::Kind::MessageSheet:
      return "message sheet";
    case Question::Kind::SaveAs:
      return "save-as sheet";
    case Question::Kind::Open:
      return "open dialog";
    case Question::Kind::PageSetup:
      return "page-setup dialog";
    case Question::Kind::Print:
      return "print dialog";
  }
  return "?";
}

namespace {

QString ButtonName(MessageButton b) {
  switch (b) {
    case MessageButton::Action:
      return QStringLiteral("action button");
    case MessageButton::Alternate:
      return QStringLiteral("alternate button");
    case MessageButton::Cancel:
      return QStringLiteral("cancel button");
  }
  return {};
}

QString Describe(const Question& q) {
  QString s = QString::fromLatin1(KindName(q.kind));
  if (!q.title.isEmpty()) s += QStringLiteral(" \"%1\"").arg(q.title);
  if (!q.text.isEmpty()) s += QStringLiteral(" \"%1\"").arg(q.text);
  if (!q.explanation.isEmpty()) s += QStringLiteral(" \"%1\"").arg(q.explanation);
  return s;
}

}  // namespace

void ScriptedDialogs::SetNextAnswer(MessageButton button) { answers_.emplace_back(button); }
void ScriptedDialogs::SetNextFileName(const QString& path) {
  answers_.emplace_back(FileAnswer{true, path});
}
void ScriptedDialogs::SetNextFileCancelled() { answers_.emplace_back(FileAnswer{false, {}}); }
void ScriptedDialogs::SetNextPageSetup(bool accepted,
                                       std::optional<QPageLayout::Orientation> chosen) {
  answers_.emplace_back(PageSetupAnswer{accepted, chosen});
}
void ScriptedDialogs::SetNextPrintFile(const QString& pdfPath) {
  answers_.emplace_back(PrintAnswer{true, pdfPath});
}
void ScriptedDialogs::SetNextPrintCancelled() { answers_.emplace_back(PrintAnswer{false, {}}); }

QStringList ScriptedDialogs::PendingAnswers() const {
  QStringList out;
  for (const Answer& a : answers_) {
    if (auto* b = std::get_if<MessageButton>(&a)) {
      out << ButtonName(*b);
    } else if (auto* f = std::get_if<FileAnswer>(&a)) {
      out << (f->chosen ? QStringLiteral("file \"%1\"").arg(f->path) : QStringLiteral("no file"));
    } else if (auto* p = std::get_if<PageSetupAnswer>(&a)) {
      out << (p->accepted ? QStringLiteral("page setup accepted")
                          : QStringLiteral("page setup cancelled"));
    } else if (auto* pr = std::get_if<PrintAnswer>(&a)) {
      out << (pr->print ? QStringLiteral("print to \"%1\"").arg(pr->pdfPath)
                        : QStringLiteral("print cancelled"));
    }
  }
  return out;
}

QStringList ScriptedDialogs::Messages() const {
  QStringList out;
  for (const Question& q : questions_) {
    if (q.kind == Question::Kind::MsgBox) out << q.text;
  }
  return out;
}

int ScriptedDialogs::Beeps() const {
  return static_cast<int>(
      std::count_if(questions_.begin(), questions_.end(),
                    [](const Question& q) { return q.kind == Question::Kind::Beep; }));
}

void ScriptedDialogs::Clear() { questions_.clear(); }

Question& ScriptedDialogs::Record(Question q) {
  questions_.push_back(std::move(q));
  return questions_.back();
}

template <class T>
std::optional<T> ScriptedDialogs::Take(const Question& q) {
  if (!answers_.empty() && std::holds_alternative<T>(answers_.front())) {
    std::optional<T> answer(std::in_place, std::move(std::get<T>(answers_.front())));
    answers_.pop_front();
    return answer;
  }
  QString what = QStringLiteral("unanswered %1: ").arg(Describe(q));
  what += answers_.empty()
              ? QStringLiteral("no answer queued")
              : QStringLiteral("the next answer queued is ") + PendingAnswers().first();
  if (unanswered_) unanswered_(what);
  return std::nullopt;
}

void ScriptedDialogs::MsgBox(QWidget* parent, const QString& text) {
  Question q(Question::Kind::MsgBox);
  q.parent = parent;
  q.text = text;
  Record(q);
}

void ScriptedDialogs::Beep() { Record(Question(Question::Kind::Beep)); }

MessageButton ScriptedDialogs::ShowMessageSheet(QWidget* window, const MessageDialog& d) {
  Question q(Question::Kind::MessageSheet);
  q.parent = window;
  q.icon = d.icon;
  q.text = d.message;
  q.explanation = d.explanation;
  q.buttons << d.actionCaption;
  if (!d.alternateCaption.isEmpty()) q.buttons << d.alternateCaption;
  if (!d.cancelCaption.isEmpty()) q.buttons << d.cancelCaption;
  Record(q);
  return Take<MessageButton>(q).value_or(d.cancelCaption.isEmpty() ? MessageButton::Action
                                                                   : MessageButton::Cancel);
}

namespace {

Question FileQuestion(Question::Kind kind, QWidget* parent, const FileDialog& d) {
  Question q(kind);
  q.parent = parent;
  q.title = d.title;
  q.filter = d.filter;
  q.folder = d.folder;
  q.suggestedName = d.suggestedName;
  q.defaultSuffix = d.defaultSuffix;
  return q;
}

}  // namespace

std::optional<QString> ScriptedDialogs::SaveAsSheet(QWidget* window, const FileDialog& d) {
  const Question& q = Record(FileQuestion(Question::Kind::SaveAs, window, d));
  auto answer = Take<FileAnswer>(q);
  if (!answer || !answer->chosen) return {};
  return WithSuffix(answer->path, d.defaultSuffix);
}

std::optional<QString> ScriptedDialogs::OpenDialog(QWidget* parent, const FileDialog& d) {
  const Question& q = Record(FileQuestion(Question::Kind::Open, parent, d));
  auto answer = Take<FileAnswer>(q);
  if (!answer || !answer->chosen) return {};
  return answer->path;
}

bool ScriptedDialogs::PageSetupDialog(QWidget* window, QPrinter& printer) {
  Question q(Question::Kind::PageSetup);
  q.parent = window;
  q.orientation = printer.pageLayout().orientation();
  auto answer = Take<PageSetupAnswer>(Record(q));
  if (!answer || !answer->accepted) return false;
  if (answer->orientation) printer.setPageOrientation(*answer->orientation);
  return true;
}

bool ScriptedDialogs::PrintDialog(QWidget* window, QPrinter& printer) {
  Question q(Question::Kind::Print);
  q.parent = window;
  q.orientation = printer.pageLayout().orientation();
  auto answer = Take<PrintAnswer>(Record(q));
  if (!answer || !answer->print) return false;
  const QPageLayout layout = printer.pageLayout();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageLayout(layout);
  printer.setOutputFileName(answer->pdfPath);
  return true;
}

// The seam.

Dialogs& CurrentDialogs() {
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
