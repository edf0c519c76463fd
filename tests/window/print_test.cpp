// Printing a calculation window through the scripted page-setup and print
// dialogs into a PDF file, read back with poppler's pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "WindowFixture.h"
#include "window/Window1.h"

namespace quotavia::windowtest {
namespace {

using Kind = support::Question::Kind;

// What pdfinfo tells of a PDF file.
struct PdfInfo {
  int pages = 0;
  double width = 0;  // points
  double height = 0;
  QString title;
};

std::optional<PdfInfo> ReadPdfInfo(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return std::nullopt;
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  PdfInfo info;
  const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
  const auto size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
  if (!pages.hasMatch() || !size.hasMatch()) return std::nullopt;
  info.pages = pages.captured(1).toInt();
  const auto title = QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(out);
  info.title = title.captured(1).trimmed();
  info.width = size.captured(1).toDouble();
  info.height = size.captured(2).toDouble();
  return info;
}

// The first page rendered at 72 dpi: one pixel a point.
QImage RenderPage(const QString& pdf) {
  const QString base = pdf + QStringLiteral("-page");
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
           QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return QImage();
  return QImage(base + QStringLiteral(".png"));
}

// The smallest rectangle holding every pixel that is not white.
QRect InkBounds(const QImage& image, QRect within = QRect()) {
  if (within.isNull()) within = image.rect();
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 245 && c.green() > 245 && c.blue() > 245) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// How many pixels of the rectangle are dark (text).
int DarkPixels(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
  }
  return n;
}

// Where the page's drawing area starts on a landscape PDF page, in points.
QPointF DrawingAreaOrigin() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageOrientation(QPageLayout::Landscape);
  return printer.pageLayout().paintRectPoints().topLeft();
}

// The questions asked, in order, by kind; a message box with its text.
QStringList Kinds(const support::ScriptedDialogs& d) {
  QStringList out;
  for (const support::Question& q : d.Questions()) {
    out << QString::fromLatin1(support::KindName(q.kind)) +
               (q.kind == Kind::MsgBox ? QStringLiteral(": ") + q.text : QString());
  }
  return out;
}
const QString kPageSetup = QString::fromLatin1(support::KindName(Kind::PageSetup));
const QString kPrint = QString::fromLatin1(support::KindName(Kind::Print));

class PrintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    pdf_ = dir_.filePath(QStringLiteral("stampa.pdf"));
  }

  // A window with an income above the minimum in both blocks.
  Window1* FilledWindow() {
    Window1* w = NewWindow();
    w->Reddito(0)->SetContents(QStringLiteral("30000"));
    w->Reddito(1)->SetContents(QStringLiteral("40000"));
    dialogs_->Clear();  // only what printing asks counts
    return w;
  }

  // The field's rectangle on the rendered page.
  QRect OnPage(const QWidget* field) const {
    const auto* w = static_cast<const platform::Window*>(field->window());
    const QRect r(field->mapTo(w->Content(), QPoint(0, 0)), field->size());
    const QPointF origin = DrawingAreaOrigin();
    return QRectF(origin.x() + r.x() * 0.75, origin.y() + r.y() * 0.75, r.width() * 0.75,
                  r.height() * 0.75)
        .toAlignedRect()
        .adjusted(2, 2, -2, -2);
  }

  QTemporaryDir dir_;
  QString pdf_;
};

// From the menu and from the toolbar, whatever orientation the user picks:
// one landscape page with the form at three quarters of its size at the
// origin of the drawing area.
struct PrintRoad {
  const char* name;
  bool toolbar;
  std::optional<QPageLayout::Orientation> chosen;
};
void PrintTo(const PrintRoad& r, std::ostream* os) { *os << r.name; }

class PrintsOneLandscapePage : public PrintTest, public ::testing::WithParamInterface<PrintRoad> {};

TEST_P(PrintsOneLandscapePage, WithTheFormAtThreeQuarters) {
  const PrintRoad& road = GetParam();
  Window1* w = FilledWindow();
  dialogs_->SetNextPageSetup(true, road.chosen);
  dialogs_->SetNextPrintFile(pdf_);

  if (road.toolbar) {
    w->Toolbar11()->TBStampa->trigger();
  } else {
    w->FileStampa()->trigger();
  }

  ASSERT_EQ(Kinds(*dialogs_), (QStringList{kPageSetup, kPrint}));
  for (const support::Question& q : dialogs_->Questions()) {
    EXPECT_EQ(q.parent, w);  // attached to the window
    EXPECT_EQ(q.orientation, QPageLayout::Landscape) << support::KindName(q.kind);
  }
  EXPECT_EQ(w->focusWidget(), w->pbCalcola());

  const std::optional<PdfInfo> info = ReadPdfInfo(pdf_);
  ASSERT_TRUE(info) << "no PDF written";
  EXPECT_EQ(info->pages, 1);
  EXPECT_GT(info->width, info->height);          // landscape
  EXPECT_EQ(info->title, w->Title().trimmed());  // the job is named after the window

  const QImage page = RenderPage(pdf_);
  ASSERT_FALSE(page.isNull());
  const QRect ink = InkBounds(page);
  const QPointF origin = DrawingAreaOrigin();
  EXPECT_NEAR(ink.left(), origin.x(), 1.0);
  EXPECT_NEAR(ink.top(), origin.y(), 1.0);
  // 993 x 579 at 75 %: 744 x 434 points (the window without its toolbar).
  EXPECT_NEAR(ink.width(), 744, 1);
  EXPECT_NEAR(ink.height(), 434, 1);
  // The results worked out just before are on the page.
  EXPECT_FALSE(w->SingAcc()->Contents().isEmpty());
  EXPECT_GT(DarkPixels(page, OnPage(w->SingAcc())), 10);
  EXPECT_GT(DarkPixels(page, OnPage(w->TotaleCtrG(1))), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PrintsOneLandscapePage,
    ::testing::Values(PrintRoad{"MenuAsOffered", false, std::nullopt},
                      PrintRoad{"MenuPortraitChosen", false, QPageLayout::Portrait},
                      PrintRoad{"ToolbarPortraitChosen", true, QPageLayout::Portrait},
                      PrintRoad{"ToolbarLandscapeChosen", true, QPageLayout::Landscape}),
    [](const ::testing::TestParamInfo<PrintRoad>& info) { return std::string(info.param.name); });

// A window whose results were never worked out is computed first, and the
// page shows the results; the window is not marked changed.
TEST_F(PrintTest, ResultsNeverComputedArePrinted) {
  Window1* w = FilledWindow();
  w->SetContentsChanged(false);
  ASSERT_TRUE(w->SingAcc()->Contents().isEmpty());
  ASSERT_TRUE(w->CongEcced()->Contents().isEmpty());
  dialogs_->SetNextPageSetup(true);
  dialogs_->SetNextPrintFile(pdf_);

  w->FileStampa()->trigger();

  EXPECT_FALSE(w->SingAcc()->Contents().isEmpty());
  EXPECT_FALSE(w->CongEcced()->Contents().isEmpty());
  EXPECT_FALSE(w->ContentsChanged());
  const QImage page = RenderPage(pdf_);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(DarkPixels(page, OnPage(w->CongEcced())), 10);
}

// Months that fail the checks end the print at their message, as a cancel
// would: no page setup, nothing printed, and the figures worked out before
// stay beside the months typed since.
struct MonthFault {
  const char* name;
  bool toolbar;
  int block;
  const char *tit, *pens, *coll;
  const char* message;
};
void PrintTo(const MonthFault& f, std::ostream* os) { *os << f.name; }

class AMonthCheckEndsThePrint : public PrintTest,
                                public ::testing::WithParamInterface<MonthFault> {};

TEST_P(AMonthCheckEndsThePrint, AtItsMessage) {
  const MonthFault& f = GetParam();
  Window1* w = FilledWindow();
  w->pbCalcola()->Push();
  const QString before = w->SingAcc()->Contents();
  ASSERT_FALSE(before.isEmpty());
  w->MesiTit(f.block)->SetContents(QString::fromLatin1(f.tit));
  w->MesiPens(f.block)->SetContents(QString::fromLatin1(f.pens));
  w->MesiColl(f.block)->SetContents(QString::fromLatin1(f.coll));
  dialogs_->Clear();

  if (f.toolbar) {
    w->Toolbar11()->TBStampa->trigger();
  } else {
    w->FileStampa()->trigger();
  }

  EXPECT_EQ(Kinds(*dialogs_),
            QStringList{QStringLiteral("message box: ") + QString::fromUtf8(f.message)});
  EXPECT_EQ(w->SingAcc()->Contents(), before);
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, AMonthCheckEndsThePrint,
    ::testing::Values(
        MonthFault{"ThirteenMonths", false, 1, "13", "", "",
                   "È stato indicato un valore di mesi superiore a 12"},
        MonthFault{"MorePensionerThanOwnerMonths", true, 0, "5", "6", "",
                   "I mesi da pensionato sono superiori ai mesi da titolare"},
        MonthFault{"OwnerAndCollaboratorAboveAYear", false, 0, "7", "", "6",
                   "La somma dei mesi tra titolare e collaboratore supera 12"},
        MonthFault{"PensionerAndYoungCollaborator", true, 1, "5", "1", "1",
                   "Sono presenti sia mesi da pensionato ultra 65enne che da collaboratore di "
                   "età inferiore a 21 anni"}),
    [](const ::testing::TestParamInfo<MonthFault>& info) { return std::string(info.param.name); });

// The notice that no percentage contributions are due only informs: the
// print goes on.
TEST_F(PrintTest, TheNoticeOfNoPercentageContributionsComesBeforeThePageSetup) {
  Window1* w = NewWindow();
  w->Reddito(0)->SetContents(QStringLiteral("30000"));
  w->Reddito(1)->SetContents(QStringLiteral("1000"));
  dialogs_->Clear();
  dialogs_->SetNextPageSetup(true);
  dialogs_->SetNextPrintFile(pdf_);

  w->FileStampa()->trigger();

  const QStringList asked = Kinds(*dialogs_);
  ASSERT_EQ(asked.size(), 3);
  EXPECT_TRUE(asked[0].startsWith(
      QStringLiteral("message box: Non sono dovuti contributi a percentuale per il saldo")))
      << asked[0].toStdString();
  EXPECT_EQ(asked.mid(1), (QStringList{kPageSetup, kPrint}));
  EXPECT_TRUE(QFileInfo::exists(pdf_));
}

// Cancelled in either dialog: nothing printed, no message, the results stay.
TEST_F(PrintTest, CancelInThePageSetupOpensNoPrintDialog) {
  Window1* w = FilledWindow();
  dialogs_->SetNextPageSetup(false);

  w->FileStampa()->trigger();

  EXPECT_EQ(Kinds(*dialogs_), (QStringList{kPageSetup}));
  EXPECT_FALSE(w->SingAcc()->Contents().isEmpty());
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
  EXPECT_EQ(w->focusWidget(), w->pbCalcola());
}

TEST_F(PrintTest, CancelInThePrintDialogPrintsNothing) {
  Window1* w = FilledWindow();
  dialogs_->SetNextPageSetup(true);
  dialogs_->SetNextPrintCancelled();

  w->Toolbar11()->TBStampa->trigger();

  EXPECT_EQ(Kinds(*dialogs_), (QStringList{kPageSetup, kPrint}));
  EXPECT_FALSE(w->SingAcc()->Contents().isEmpty());
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// Each print starts from a fresh landscape page setup.
TEST_F(PrintTest, ThePageSetupIsNotRemembered) {
  Window1* w = FilledWindow();
  dialogs_->SetNextPageSetup(false, QPageLayout::Portrait);
  dialogs_->SetNextPageSetup(false);
  w->FileStampa()->trigger();
  w->FileStampa()->trigger();
  ASSERT_EQ(dialogs_->Questions().size(), 2u);
  EXPECT_EQ(dialogs_->Questions()[1].orientation, QPageLayout::Landscape);
}

// The print goes to the window whose menu command or toolbar was used, not
// to another open window.
TEST_F(PrintTest, PrintsTheWindowItWasAskedFrom) {
  Window1* other = FilledWindow();
  Window1* w = NewWindow();
  w->Reddito(0)->SetContents(QStringLiteral("50000"));
  w->Reddito(1)->SetContents(QStringLiteral("60000"));
  dialogs_->Clear();
  dialogs_->SetNextPageSetup(true);
  dialogs_->SetNextPrintFile(pdf_);

  w->Toolbar11()->TBStampa->trigger();

  EXPECT_EQ(dialogs_->Questions().front().parent, w);
  EXPECT_FALSE(w->SingAcc()->Contents().isEmpty());
  EXPECT_TRUE(other->SingAcc()->Contents().isEmpty());
}

}  // namespace
}  // namespace quotavia::windowtest
