#pragma once

// Every modal question the program asks goes through one Dialogs object:
// message boxes, the beep, the three-button message sheet, the save-as
// sheet, the open dialog, the page-setup and the print dialogs.
//
// The application object owns the program's Dialogs (QtDialogs, Qt's own
// dialogs). Tests put a ScriptedDialogs in front of it with
// SetDialogsForTesting: it records every question with its texts and gives
// the answers queued beforehand; a question with no answer queued is
// reported through its unanswered hook and answered "cancel".

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QPrinter;
class QWidget;

namespace platform {

// The buttons of a message sheet, in the order the answer is told apart.
enum class MessageButton { Action, Alternate, Cancel };

enum class MessageIcon { None, Note, Caution, Stop };

// A message sheet: a message, its explanation and up to three buttons.
struct MessageDialog {
  MessageIcon icon = MessageIcon::None;
  QString message;
  QString explanation;
  QString actionCaption = QStringLiteral("OK");
  QString alternateCaption;  // empty: no alternate button
  QString cancelCaption;     // empty: no cancel button
};

// A file dialog: its title, its one filter ("Archivio di Quotavia
// (*.qvarc)"), the folder it starts in and, for saving, the suffix that a
// name typed without it gets ("qvarc").
struct FileDialog {
  QString title;
  QString filter;
  QString folder;
  QString suggestedName;
  QString defaultSuffix;
};

// The user's Documents folder, or the home folder while there is none.
QString DocumentsFolder();
// path with "." + suffix added unless its name already ends with it
// (compared without case); an empty suffix leaves path as it is.
QString WithSuffix(const QString& path, const QString& suffix);

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box with an OK button; returns when it is dismissed.
  virtual void MsgBox(QWidget* parent, const QString& text) = 0;
  virtual void Beep() = 0;
  // A message sheet, modal to window; returns the button pressed.
  virtual MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog) = 0;
  // The save-as sheet, modal to window: the chosen path (with the default
  // suffix) or nothing when cancelled. Replacing a file is confirmed in it.
  virtual std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog) = 0;
  // The open dialog, modal to the application: one existing file, or
  // nothing when cancelled.
  virtual std::optional<QString> OpenDialog(QWidget* parent, const FileDialog& dialog) = 0;
  // The page-setup dialog on printer, modal to window: true when accepted.
  virtual bool PageSetupDialog(QWidget* window, QPrinter& printer) = 0;
  // The print dialog on printer, modal to window: true when printer is set
  // up for a job, false when cancelled.
  virtual bool PrintDialog(QWidget* window, QPrinter& printer) = 0;
};

class QtDialogs : public Dialogs {
 public:
  void MsgBox(QWidget* parent, const QString& text) override;
  void Beep() override;
  MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog) override;
  std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog) override;
  std::optional<QString> OpenDialog(QWidget* parent, const FileDialog& dialog) override;
  bool PageSetupDialog(QWidget* window, QPrinter& printer) override;
  bool PrintDialog(QWidget* window, QPrinter& printer) override;
};

// One question as a ScriptedDialogs saw it.
struct Question {
  enum class Kind { MsgBox, Beep, MessageSheet, SaveAs, Open, PageSetup, Print };
  explicit Question(Kind k) : kind(k) {}
  Kind kind;
  QWidget* parent = nullptr;  // the window it was shown over or attached to
  QString title;              // file dialogs
  QString text;               // message box text; the sheet's message
  QString explanation;        // the sheet's explanation
  MessageIcon icon = MessageIcon::None;
  QStringList buttons;  // the sheet's captions shown: action, alternate, cancel
  QString filter;       // file dialogs
  QString folder;
  QString suggestedName;
  QString defaultSuffix;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;  // page setup, print: as asked
};

const char* KindName(Question::Kind kind);

class ScriptedDialogs : public Dialogs {
 public:
  // The answers, queued in the order the questions will come.
  void SetNextAnswer(MessageButton button);
  void SetNextFileName(const QString& path);  // chosen in a save-as or open dialog
  void SetNextFileCancelled();
  // Page setup accepted (the user may have chosen an orientation) or cancelled.
  void SetNextPageSetup(bool accepted, std::optional<QPageLayout::Orientation> chosen = {});
  void SetNextPrintFile(const QString& pdfPath);  // print into this PDF file
  void SetNextPrintCancelled();

  // Called with a description of a question that found no fitting answer
  // queued; the question is then answered "cancel" (Cancel, no file, false).
  void SetUnansweredHook(std::function<void(const QString&)> hook) {
    unanswered_ = std::move(hook);
  }
  // The answers still queued, described; empty when all were used.
  QStringList PendingAnswers() const;

  const std::vector<Question>& Questions() const { return questions_; }
  // Every message box text, in order, and the number of beeps.
  QStringList Messages() const;
  int Beeps() const;
  void Clear();  // forgets the recorded questions (not the queued answers)

  void MsgBox(QWidget* parent, const QString& text) override;
  void Beep() override;
  MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog) override;
  std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog) override;
  std::optional<QString> OpenDialog(QWidget* parent, const FileDialog& dialog) override;
  bool PageSetupDialog(QWidget* window, QPrinter& printer) override;
  bool PrintDialog(QWidget* window, QPrinter& printer) override;

 private:
  struct FileAnswer {
    bool chosen;
    QString path;
  };
  struct PageSetupAnswer {
    bool accepted;
    std::optional<QPageLayout::Orientation> orientation;
  };
  struct PrintAnswer {
    bool print;
    QString pdfPath;
  };
  using Answer = std::variant<MessageButton, FileAnswer, PageSetupAnswer, PrintAnswer>;

  template <class T>
  std::optional<T> Take(const Question& q);
  Question& Record(Question q);

  std::deque<Answer> answers_;
  std::vector<Question> questions_;
  std::function<void(const QString&)> unanswered_;
};

// The Dialogs in use: the one a test installed, else the application
// object's, else (no application object, as for a bare window in a tool or
// a test) Qt's own dialogs made for the one call.
Dialogs& CurrentDialogs();
// Puts d in front of the application's dialogs; nullptr removes it. The
// caller keeps ownership and removes it before d ends.
void SetDialogsForTesting(Dialogs* d);
Dialogs* DialogsForTesting();

// The framework's functions over the current Dialogs. A file dialog given no
// folder starts in DocumentsFolder(); Qt's, given one that does not exist, too.
void MsgBox(const QString& text);
void Beep();
MessageButton ShowMessageSheet(QWidget* window, const MessageDialog& dialog);
std::optional<QString> SaveAsSheet(QWidget* window, const FileDialog& dialog);
std::optional<QString> OpenDialog(const FileDialog& dialog);
bool PageSetupDialog(QWidget* window, QPrinter& printer);
bool PrintDialog(QWidget* window, QPrinter& printer);

}  // namespace platform
