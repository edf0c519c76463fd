#pragma once

// Dialogs for tests and benchmarks, put in front of the program's with
// platform::SetDialogsForTesting: they record every question with its texts
// and give the answers queued beforehand; a question with no answer queued
// is reported through the unanswered hook and answered "cancel".

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/Dialogs.h"

namespace support {

// One question as a ScriptedDialogs saw it.
struct Question {
  enum class Kind { MsgBox, Beep, MessageSheet, SaveAs, Open, PageSetup, Print };
  explicit Question(Kind k) : kind(k) {}
  Kind kind;
  QWidget* parent = nullptr;  // the window it was shown over or attached to
  QString title;              // file dialogs
  QString text;               // message box text; the sheet's message
  QString explanation;        // the sheet's explanation
  platform::MessageIcon icon = platform::MessageIcon::None;
  QStringList buttons;  // the sheet's captions shown: action, alternate, cancel
  QString filter;       // file dialogs
  QString folder;
  QString suggestedName;
  QString defaultSuffix;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;  // page setup, print: as asked
};

const char* KindName(Question::Kind kind);

class ScriptedDialogs : public platform::Dialogs {
 public:
  // The answers, queued in the order the questions will come.
  void SetNextAnswer(platform::MessageButton button);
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
  platform::MessageButton ShowMessageSheet(QWidget* window,
                                           const platform::MessageDialog& dialog) override;
  std::optional<QString> SaveAsSheet(QWidget* window, const platform::FileDialog& dialog) override;
  std::optional<QString> OpenDialog(QWidget* parent, const platform::FileDialog& dialog) override;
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
  using Answer = std::variant<platform::MessageButton, FileAnswer, PageSetupAnswer, PrintAnswer>;

  template <class T>
  std::optional<T> Take(const Question& q);
  Question& Record(Question q);

  std::deque<Answer> answers_;
  std::vector<Question> questions_;
  std::function<void(const QString&)> unanswered_;
};

}  // namespace support
