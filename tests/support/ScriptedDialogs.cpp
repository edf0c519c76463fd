/*
 * Stands in for the program's dialogs in tests: each dialog method records the question it was
 * asked, then answers it from a first-in, first-out queue of typed answers. A method builds a
 * Question and stores it with Record, then calls Take with the answer type it needs. Take pops the
 * front answer only when it holds that type. Otherwise it reports through the unanswered hook,
 * leaves the queue as it was, and the caller answers "cancel". Recorded questions and queued
 * answers are kept apart: Clear empties only the questions, and PendingAnswers describes what is
 * still queued.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QPrinter>
#include <algorithm>

namespace support {

using platform::FileDialog;
using platform::MessageButton;
using platform::MessageDialog;

// The switch covers every Kind, so the "?" after it is returned only for a value outside the enum.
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

// Builds the text used in unanswered reports: the kind name, then each non-empty title, text and
// explanation in quotes. A sheet with message "A" and explanation "B" gives: message sheet "A"
// "B".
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

// The reference points into questions_, so it stays valid only until the next push_back; callers
// use it at once.
Question& ScriptedDialogs::Record(Question q) {
  questions_.push_back(std::move(q));
  return questions_.back();
}

template <class T>
std::optional<T> ScriptedDialogs::Take(const Question& q) {
  // Only the front answer is looked at. An answer of another type blocks every question until one
  // of its own type comes, so answers must be queued in the order the questions will be asked.
  if (!answers_.empty() && std::holds_alternative<T>(answers_.front())) {
    std::optional<T> answer(std::in_place, std::move(std::get<T>(answers_.front())));
    answers_.pop_front();
    return answer;
  }
  // For example: unanswered open dialog: the next answer queued is action button.
  QString what = QStringLiteral("unanswered %1: ").arg(Describe(q));
  what += answers_.empty()
              ? QStringLiteral("no answer queued")
              : QStringLiteral("the next answer queued is ") + PendingAnswers().first();
  // With no hook set, a missing answer is not reported, and only the cancel result shows it.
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
  // The action caption is listed even when it is empty; the alternate and cancel captions are
  // listed only when they are non-empty.
  q.buttons << d.actionCaption;
  if (!d.alternateCaption.isEmpty()) q.buttons << d.alternateCaption;
  if (!d.cancelCaption.isEmpty()) q.buttons << d.cancelCaption;
  Record(q);
  // Without an answer the sheet returns Cancel, but a sheet with no cancel caption has no Cancel
  // button, so it returns Action instead.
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
  // q is used only for the description in Take, before any other Record could move questions_.
  const Question& q = Record(FileQuestion(Question::Kind::SaveAs, window, d));
  auto answer = Take<FileAnswer>(q);
  if (!answer || !answer->chosen) return {};
  // The default suffix is added to a name typed without it, e.g. "/doc/rossi" becomes
  // "/doc/rossi.qvarc"; the open dialog returns the path exactly as queued.
  return platform::WithSuffix(answer->path, d.defaultSuffix);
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
  // Records the orientation the printer had when asked, before any answer changes it.
  q.orientation = printer.pageLayout().orientation();
  auto answer = Take<PageSetupAnswer>(Record(q));
  if (!answer || !answer->accepted) return false;
  // An accepted answer without an orientation leaves the printer's orientation as it was.
  if (answer->orientation) printer.setPageOrientation(*answer->orientation);
  return true;
}

bool ScriptedDialogs::PrintDialog(QWidget* window, QPrinter& printer) {
  Question q(Question::Kind::Print);
  q.parent = window;
  q.orientation = printer.pageLayout().orientation();
  auto answer = Take<PrintAnswer>(Record(q));
  if (!answer || !answer->print) return false;
  // The layout is saved before switching to PDF output and set again afterwards, so an orientation
  // chosen earlier, such as landscape, is still there once the print answer is applied.
  const QPageLayout layout = printer.pageLayout();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageLayout(layout);
  printer.setOutputFileName(answer->pdfPath);
  return true;
}

}  // namespace support
