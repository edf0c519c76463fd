// The scripted dialogs answer from their queue and record every question; a
// question nobody answered, or an answer nobody asked for, fails the test.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "tests/support/DialogSamples.h"
#include "tests/support/Helpers.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDialogs.h"

namespace support {
namespace {

using namespace platform;

// Four answers serve six questions: the message box and the beep take none, so the queue only
// needs to match the two sheets, the save-as and the open, in that order.
TEST(ScriptedDialogs, GiveTheQueuedAnswersInOrderAndRecordEachQuestion) {
  ScriptedDialogs& d = TestDialogs();
  QWidget window;
  d.SetNextAnswer(MessageButton::Alternate);
  d.SetNextFileName(QStringLiteral("/doc/rossi"));
  d.SetNextFileName(QStringLiteral("/doc/bianchi.qvarc"));
  d.SetNextAnswer(MessageButton::Cancel);

  MsgBox(QStringLiteral("primo"));
  Beep();
  EXPECT_EQ(ShowMessageSheet(&window, SavePrompt()), MessageButton::Alternate);
  // The queued "/doc/rossi" has no suffix, so the save-as sheet adds ".qvarc"; the open dialog
  // below returns its queued name unchanged.
  EXPECT_EQ(SaveAsSheet(&window, DocumentDialog(QStringLiteral("Salva con nome"), "/doc")),
            QStringLiteral("/doc/rossi.qvarc"));
  EXPECT_EQ(OpenDialog(DocumentDialog({}, "/doc")), QStringLiteral("/doc/bianchi.qvarc"));
  EXPECT_EQ(ShowMessageSheet(&window, SavePrompt()), MessageButton::Cancel);
  // All four answers are used; any answer left would also fail the test through TestMain's
  // end-of-test check.
  EXPECT_TRUE(d.PendingAnswers().isEmpty());

  const auto& q = d.Questions();
  // Six questions, in order: message box, beep, sheet, save-as, open, sheet.
  ASSERT_EQ(q.size(), 6u);
  EXPECT_EQ(q[0].kind, Question::Kind::MsgBox);
  EXPECT_EQ(q[0].text, QStringLiteral("primo"));
  EXPECT_EQ(q[1].kind, Question::Kind::Beep);
  EXPECT_EQ(q[2].kind, Question::Kind::MessageSheet);
  EXPECT_EQ(q[2].parent, &window);
  EXPECT_EQ(q[2].icon, MessageIcon::Caution);
  EXPECT_EQ(q[2].text, QStringLiteral("Il documento è stato cambiato."));
  EXPECT_EQ(q[2].explanation, QStringLiteral("Salvare i cambiamenti correnti?"));
  EXPECT_EQ(q[2].buttons, (QStringList{"Salva", "Non Salvare", "Annulla"}));
  EXPECT_EQ(q[3].kind, Question::Kind::SaveAs);
  EXPECT_EQ(q[3].parent, &window);
  EXPECT_EQ(q[3].title, QStringLiteral("Salva con nome"));
  EXPECT_EQ(q[3].filter, kDocumentFilter);
  EXPECT_EQ(q[3].folder, QStringLiteral("/doc"));
  EXPECT_EQ(q[4].kind, Question::Kind::Open);
  EXPECT_EQ(q[4].filter, kDocumentFilter);
  // Messages collects message-box texts only; the sheets' messages are not included.
  EXPECT_EQ(d.Messages(), QStringList{"primo"});
  EXPECT_EQ(d.Beeps(), 1);
}

TEST(ScriptedDialogs, SaveAsAddsTheSuffixToANameTypedWithoutIt) {
  struct Row {
    const char* typed;
    const char* chosen;
  };
  // Each row pairs a typed name with the expected result. A name already ending in the suffix, in
  // any letter case, is kept as it is; a name ending in anything else, ".bak" included, gets
  // ".qvarc" added.
  const Row rows[] = {
      {"/d/rossi", "/d/rossi.qvarc"},
      {"/d/rossi.qvarc", "/d/rossi.qvarc"},
      {"/d/ROSSI.QVARC", "/d/ROSSI.QVARC"},
      {"/d/Rossi S.p.A", "/d/Rossi S.p.A.qvarc"},  // a dot is not a suffix
      {"/d/rossi.qvarc.bak", "/d/rossi.qvarc.bak.qvarc"},
  };
  ScriptedDialogs& d = TestDialogs();
  // One answer is queued and used per row, so nothing is left over when the test ends.
  for (const Row& r : rows) {
    d.SetNextFileName(QString::fromUtf8(r.typed));
    EXPECT_EQ(SaveAsSheet(nullptr, DocumentDialog({}, {})), QString::fromUtf8(r.chosen)) << r.typed;
  }
}

TEST(ScriptedDialogs, PageSetupAndPrintSetUpThePrinter) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
  ScriptedDialogs& d = TestDialogs();
  // Two page-setup answers, then two print answers, used in this order by the four questions
  // below.
  d.SetNextPageSetup(false);
  d.SetNextPageSetup(true, QPageLayout::Portrait);  // the user chose portrait
  d.SetNextPrintCancelled();
  d.SetNextPrintFile(pdf);

  QPrinter printer;
  printer.setPageOrientation(QPageLayout::Landscape);
  // A cancelled page setup leaves the printer in landscape.
  EXPECT_FALSE(PageSetupDialog(nullptr, printer));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_TRUE(PageSetupDialog(nullptr, printer));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

  // Landscape is set again so the last check can show the orientation survives the switch to PDF
  // output.
  printer.setPageOrientation(QPageLayout::Landscape);
  EXPECT_FALSE(PrintDialog(nullptr, printer));
  EXPECT_TRUE(PrintDialog(nullptr, printer));
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer.outputFileName(), pdf);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

  ASSERT_EQ(d.Questions().size(), 4u);
  EXPECT_EQ(d.Questions()[0].kind, Question::Kind::PageSetup);
  // The question records landscape, the orientation as asked, not the answer given.
  EXPECT_EQ(d.Questions()[0].orientation, QPageLayout::Landscape);
  EXPECT_EQ(d.Questions()[3].kind, Question::Kind::Print);
  EXPECT_EQ(d.Questions()[3].orientation, QPageLayout::Landscape);
}

// A question with no answer, or with an answer of another kind next in the
// queue, is reported and answered "cancel"; the queued answer stays.
TEST(ScriptedDialogs, AQuestionWithoutItsAnswerIsReportedAndCancelled) {
  // A local instance rather than TestMain's, so its hook collects the reports instead of failing
  // this test.
  ScriptedDialogs d;
  QStringList reported;
  d.SetUnansweredHook([&](const QString& what) { reported << what; });
  QPrinter printer;

  // The queue is empty and SavePrompt has a cancel caption, so the answer is Cancel.
  EXPECT_EQ(d.ShowMessageSheet(nullptr, SavePrompt()), MessageButton::Cancel);
  MessageDialog okOnly;
  okOnly.message = QStringLiteral("x");
  EXPECT_EQ(d.ShowMessageSheet(nullptr, okOnly), MessageButton::Action);  // no cancel button
  // This Action answer blocks the save-as, open, page-setup and print questions below: each is
  // reported and cancelled, and the answer stays queued.
  d.SetNextAnswer(MessageButton::Action);
  EXPECT_EQ(d.SaveAsSheet(nullptr, DocumentDialog(QStringLiteral("Salva con nome"), {})),
            std::nullopt);
  EXPECT_EQ(d.OpenDialog(nullptr, DocumentDialog({}, {})), std::nullopt);
  EXPECT_FALSE(d.PageSetupDialog(nullptr, printer));
  EXPECT_FALSE(d.PrintDialog(nullptr, printer));
  // The message box and the beep need no answer, so they add no reports: six reports, but eight
  // recorded questions.
  d.MsgBox(nullptr, QStringLiteral("nessuna risposta richiesta"));
  d.Beep();

  ASSERT_EQ(reported.size(), 6);
  EXPECT_TRUE(
      reported[0].contains(QStringLiteral("message sheet \"Il documento è stato cambiato.\"")))
      << reported[0].toStdString();
  EXPECT_TRUE(reported[2].contains(QStringLiteral("save-as sheet \"Salva con nome\"")));
  EXPECT_TRUE(reported[2].contains(QStringLiteral("action button")));
  // The blocking answer is still queued; d is local, so TestMain's end-of-test check never sees
  // it.
  EXPECT_EQ(d.PendingAnswers(), QStringList{"action button"});
  EXPECT_EQ(d.Questions().size(), 8u);
}

// TestMain's scripted dialogs fail the running test at once.
TEST(ScriptedDialogs, TestMainFailsATestAtAnUnansweredQuestion) {
  // EXPECT_NONFATAL_FAILURE catches the ADD_FAILURE raised by TestMain's unanswered hook and
  // matches the start of its description.
  EXPECT_NONFATAL_FAILURE(OpenDialog(FileDialog{}), "unanswered open dialog");
  EXPECT_NONFATAL_FAILURE(ShowMessageSheet(nullptr, SavePrompt()), "unanswered message sheet");
}

// Run by ctest on its own, expecting the failure (see CMakeLists.txt).
TEST(ScriptedDialogs, DISABLED_LeftOverAnswerFailsTheTest) {
  // Leaves one answer unused so that TestMain's end-of-test check fails this test; it is disabled
  // so that a normal run passes.
  TestDialogs().SetNextAnswer(MessageButton::Action);
}

}  // namespace
}  // namespace support
