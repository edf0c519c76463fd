// Documents at the application's level: the start with documents, the
// documents handed over by a later start, "Apri..." with no window open and
// the flag of a document refused for its year.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "AppTestSupport.h"
#include "archive/Archivio.h"
#include "platform/FileNames.h"
#include "tests/support/TestDialogs.h"

namespace quotavia::testing {
namespace {

using Kind = support::Question::Kind;
const QString kDesign = QString::fromLatin1(Window1::kDesignTitle);
const QString kYear =
    QStringLiteral("Questa versione dell'applicazione non può gestire questo anno!");

class AppDocuments : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(dir_.isValid());
    app_->TabArt.Build();
  }

  QString Document(const QString& name, const QString& dati) {
    RigaArchivio riga;
    riga.DatiAnag = dati;
    riga.Anno = 10;
    riga.Blocco[0].MesiTit = QStringLiteral("12");
    riga.Blocco[0].Reddito = QStringLiteral("30000");
    const Esito esito = SalvaconnomeArchivio(dir_.filePath(name), riga);
    EXPECT_TRUE(esito.Ok()) << esito.Motivo.toStdString();
    return dir_.filePath(name);
  }

  QString Year11() {
    const QString to = dir_.filePath(QStringLiteral("anno-11.qvarc"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(ARCHIVE_DATA "/anno-11.qvarc"), to));
    return to;
  }

  static std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    for (const auto& q : TestDialogs().Questions()) kinds.push_back(q.kind);
    return kinds;
  }

  QTemporaryDir dir_;
};

// quotavia a.qvarc b.qvarc: two windows, in order, and no empty one.
TEST_F(AppDocuments, DocumentsAtLaunchOpenInsteadOfAnEmptyWindow) {
  const QString a = Document("a.qvarc", "Primo");
  const QString b = Document("b.QVARC", "Secondo");  // the extension in any case
  app_->Start({a, b});
  Flush();
  ASSERT_EQ(app_->WindowCount(), 2);
  auto* front = dynamic_cast<Window1*>(app_->WindowAt(0));
  auto* back = dynamic_cast<Window1*>(app_->WindowAt(1));
  ASSERT_TRUE(front && back);
  EXPECT_EQ(back->DatiAnag()->Contents(), "Primo");
  EXPECT_EQ(front->DatiAnag()->Contents(), "Secondo");
  EXPECT_EQ(EntryTexts(), (QStringList{kDesign + " - a.qvarc", kDesign + " - b.QVARC"}));
  EXPECT_EQ(app_->mWndID, 3);
  EXPECT_FALSE(front->ContentsChanged());
  EXPECT_EQ(TestDialogs().Questions().size(), 0u);
}

// A start whose every document is refused ends once the messages are dismissed.
TEST_F(AppDocuments, AStartWithEveryDocumentRefusedEnds) {
  const QString text = dir_.filePath(QStringLiteral("nota.txt"));
  QFile(text).open(QIODevice::WriteOnly);
  const QString unreadable = dir_.filePath(QStringLiteral("testo.qvarc"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ARCHIVE_DATA "/testo.qvarc"), unreadable));
  EXPECT_EQ(app_->Run({text, unreadable, Year11()}), 0);
  EXPECT_EQ(TestDialogs().Messages(),
            (QStringList{"File non riconosciuto!", "L'archivio non può essere aperto", kYear}));
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(WindowMenu()->Count(), 0);
  EXPECT_EQ(app_->mWndID, 1);
  app_->AnnoError = false;
}

TEST_F(AppDocuments, AFileOfAnotherTypeMakesNoWindow) {
  Launch();
  const int windows = app_->WindowCount();
  app_->HandOver(
      {dir_.filePath(QStringLiteral("foglio.xls")), dir_.filePath(QStringLiteral("qvarc"))});
  FinishHandOver(*app_);
  EXPECT_EQ(TestDialogs().Messages(),
            (QStringList{"File non riconosciuto!", "File non riconosciuto!"}));
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::MsgBox, Kind::MsgBox})) << "no beep";
  EXPECT_EQ(app_->WindowCount(), windows);
}

// A later start's documents open in order; none brings the front window forward.
TEST_F(AppDocuments, HandedOverDocumentsOpenInOrder) {
  Window1* first = Launch();
  Window1* second = ChooseNuovo();
  ASSERT_EQ(platform::FrontWindow(), second);
  app_->HandOver({});
  EXPECT_EQ(platform::FrontWindow(), second);
  first->BringToFront();
  app_->HandOver({});
  EXPECT_EQ(platform::FrontWindow(), first);
  EXPECT_EQ(app_->WindowCount(), 2);

  const QString a = Document("a.qvarc", "A");
  const QString b = Document("b.qvarc", "B");
  app_->HandOver({a, b, a});
  FinishHandOver(*app_);
  ASSERT_EQ(app_->WindowCount(), 4) << "a file already open is not opened again";
  EXPECT_EQ(dynamic_cast<Window1*>(app_->WindowAt(0))->DatiAnag()->Contents(), "B");
  EXPECT_EQ(dynamic_cast<Window1*>(app_->WindowAt(1))->DatiAnag()->Contents(), "A");
  EXPECT_EQ(EntryTexts().mid(2), (QStringList{kDesign + " - a.qvarc", kDesign + " - b.qvarc"}));
}

// "Apri..." with no window open asks for a file and opens it in a new,
// counted and listed window; cancelled or missing, nothing.
TEST_F(AppDocuments, ApriWithNoWindowOpensANewWindow) {
  const QString a = Document("a.qvarc", "Aperto");
  TestDialogs().SetNextFileCancelled();
  Choose("FileApri");
  TestDialogs().SetNextFileName(dir_.filePath(QStringLiteral("manca.qvarc")));
  Choose("FileApri");
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(app_->mWndID, 1);

  TestDialogs().Clear();
  TestDialogs().SetNextFileName(a);
  Choose("FileApri");
  ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::Open});
  const support::Question& q = TestDialogs().Questions()[0];
  EXPECT_EQ(q.parent, nullptr) << "not a sheet";
  EXPECT_EQ(q.filter, "Archivio di Quotavia (*.qvarc)");
  ASSERT_EQ(app_->WindowCount(), 1);
  auto* w = dynamic_cast<Window1*>(platform::FrontWindow());
  EXPECT_EQ(w->DatiAnag()->Contents(), "Aperto");
  EXPECT_EQ(w->Title(), kDesign + " - a.qvarc");
  EXPECT_EQ(EntryTexts(), QStringList{w->Title()});
  EXPECT_EQ(app_->mWndID, 2);
  EXPECT_FALSE(app_->AnnoError);
}

// Qt's message boxes, each dismissed after a moment as a user would, with
// the event loop running meanwhile. The first one runs `whileUp` once up.
class TimedBoxes : public platform::QtDialogs {
 public:
  void MsgBox(QWidget* parent, const QString& text) override {
    texts << text;
    deepest = std::max(deepest, ++depth);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quotavia"), text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    if (whileUp) QTimer::singleShot(0, &box, std::exchange(whileUp, {}));
    QTimer::singleShot(50, &box, [&] {
      windowsAtClose << platform::CurrentApplication()->WindowCount();
      box.accept();
    });
    box.exec();
    --depth;
  }

  std::function<void()> whileUp;
  QStringList texts;
  QList<int> windowsAtClose;
  int depth = 0;
  int deepest = 0;
};

// Documents handed over while a message box is up open after it, one at a
// time: never a box inside a box.
TEST_F(AppDocuments, DocumentsHandedOverDuringAMessageBoxWaitForIt) {
  Launch();
  const int windows = app_->WindowCount();
  const QString a = Document("a.qvarc", "A");
  TimedBoxes boxes;
  boxes.whileUp = [&] {
    app_->HandOver({dir_.filePath(QStringLiteral("y.txt"))});
    app_->HandOver({a});
    app_->HandOver({dir_.filePath(QStringLiteral("z.txt"))});
  };
  platform::SetDialogsForTesting(&boxes);
  app_->HandOver({dir_.filePath(QStringLiteral("x.txt"))});
  QElapsedTimer clock;
  clock.start();
  while ((boxes.texts.size() < 3 || app_->WindowCount() < windows + 1) && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  platform::SetDialogsForTesting(&TestDialogs());
  EXPECT_EQ(boxes.deepest, 1);
  EXPECT_EQ(boxes.texts, QStringList(3, QStringLiteral("File non riconosciuto!")));
  EXPECT_EQ(boxes.windowsAtClose, (QList<int>{windows, windows, windows + 1}))
      << "nothing opened while a box was up";
  ASSERT_EQ(app_->WindowCount(), windows + 1);
  EXPECT_EQ(dynamic_cast<Window1*>(platform::FrontWindow())->DatiAnag()->Contents(), "A");
}

// A window made only to receive a document closes when the document is
// refused, whatever the refusal and the road; "Finestra" lists every window
// left open.
enum class Road { CommandLine, HandedOver, ApriWithNoWindow };
struct RefusedRoad {
  const char* name;
  Road road;
  const char* fixture;  // nullptr: a file that does not exist
  const char* message;
};
void PrintTo(const RefusedRoad& r, std::ostream* os) { *os << r.name; }

class ARefusedDocument : public AppDocuments, public ::testing::WithParamInterface<RefusedRoad> {
 protected:
  QString Refused() {
    const RefusedRoad& r = GetParam();
    const QString to = dir_.filePath(QStringLiteral("rifiutato.qvarc"));
    if (r.fixture) {
      EXPECT_TRUE(QFile::copy(QStringLiteral(ARCHIVE_DATA "/") + r.fixture, to));
      QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    return to;
  }

  // Every open window has its one entry, and there is no other entry.
  void ExpectEveryWindowListed() const {
    const std::vector<platform::Window*> open = OpenWindows(*app_);
    std::vector<platform::Window*> listed = EntryWindows(open);
    EXPECT_EQ(listed.size(), open.size());
    for (platform::Window* w : open) {
      EXPECT_EQ(std::count(listed.begin(), listed.end(), w), 1) << w->Title().toStdString();
    }
  }
};

TEST_P(ARefusedDocument, ClosesTheWindowMadeForIt) {
  const RefusedRoad& r = GetParam();
  const QString refused = Refused();
  QStringList entries;
  switch (r.road) {
    case Road::CommandLine:
      app_->Start({refused, Document("buono.qvarc", "Buono")});
      entries = QStringList{kDesign + " - buono.qvarc"};
      break;
    case Road::HandedOver:
      Launch();
      TestDialogs().Clear();
      app_->HandOver({refused});
      entries = QStringList{kTitle};
      break;
    case Road::ApriWithNoWindow:
      TestDialogs().SetNextFileName(refused);
      Choose("FileApri");
      break;
  }
  Flush();
  EXPECT_EQ(TestDialogs().Messages(), QStringList{QString::fromUtf8(r.message)});
  EXPECT_EQ(app_->WindowCount(), entries.size());
  EXPECT_EQ(EntryTexts(), entries);
  ExpectEveryWindowListed();
  EXPECT_EQ(app_->mWndID, 1 + entries.size()) << "a refused window is not counted";
}

constexpr const char* kNotOpened = "L'archivio non può essere aperto";
constexpr const char* kYearText = "Questa versione dell'applicazione non può gestire questo anno!";

INSTANTIATE_TEST_SUITE_P(
    Refusals, ARefusedDocument,
    ::testing::Values(
        RefusedRoad{"CommandLineNotADocument", Road::CommandLine, "testo.qvarc", kNotOpened},
        RefusedRoad{"CommandLineNoRow", Road::CommandLine, "senza-righe.qvarc", kNotOpened},
        RefusedRoad{"CommandLineYear", Road::CommandLine, "anno-11.qvarc", kYearText},
        RefusedRoad{"HandedOverNotADocument", Road::HandedOver, "testo.qvarc", kNotOpened},
        RefusedRoad{"HandedOverMissing", Road::HandedOver, nullptr, kNotOpened},
        RefusedRoad{"HandedOverNoTable", Road::HandedOver, "senza-tabella.qvarc", kNotOpened},
        RefusedRoad{"HandedOverYear", Road::HandedOver, "anno-11.qvarc", kYearText},
        RefusedRoad{"ApriNotADocument", Road::ApriWithNoWindow, "vuoto.qvarc", kNotOpened},
        RefusedRoad{"ApriNoRow", Road::ApriWithNoWindow, "senza-righe.qvarc", kNotOpened},
        RefusedRoad{"ApriYear", Road::ApriWithNoWindow, "anno-11.qvarc", kYearText}),
    [](const ::testing::TestParamInfo<RefusedRoad>& info) { return std::string(info.param.name); });

// A document named by bytes that are not UTF-8 ("bad\xff\xfename.qvarc"):
// from the command line or a later start it arrives as an empty path, from
// the open dialog as the text Qt shows, U+FFFD in place of the bytes. Either
// way it is refused, and the file that the text names is never opened.
TEST_F(AppDocuments, ANameThatIsNotUtf8OpensNoOtherFile) {
  const QString shown = QString::fromUtf8("bad\xef\xbf\xbd\xef\xbf\xbdname.qvarc");
  const QString other = Document(shown, "un altro");
  const QByteArray bad = QFile::encodeName(dir_.path()) + "/bad\xff\xfename.qvarc";
  ASSERT_EQ(
      ::rename(QFile::encodeName(Document("bad.qvarc", "bytes")).constData(), bad.constData()), 0);
  EXPECT_EQ(platform::DocumentPaths({bad}), QStringList{QString()});

  app_->HandOver(platform::DocumentPaths({bad}));
  EXPECT_EQ(TestDialogs().Messages(), QStringList{"File non riconosciuto!"});
  EXPECT_EQ(app_->WindowCount(), 0);

  TestDialogs().Clear();
  TestDialogs().SetNextFileName(other);
  Choose("FileApri");
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Open, Kind::Beep, Kind::MsgBox}));
  EXPECT_EQ(TestDialogs().Messages(), QStringList{"L'archivio non può essere aperto"});
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(app_->mWndID, 1);
}

// After a handed-over document refused for its year, the first "Apri..."
// with no window open asks nothing and the second asks again.
TEST_F(AppDocuments, YearRefusalOfAHandedOverFileSkipsOneApri) {
  app_->HandOver({Year11()});
  EXPECT_EQ(TestDialogs().Messages(), QStringList{kYear});
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(WindowMenu()->Count(), 0);
  EXPECT_EQ(app_->mWndID, 1);
  EXPECT_TRUE(app_->AnnoError);

  TestDialogs().Clear();
  Choose("FileApri");
  EXPECT_EQ(Kinds(), std::vector<Kind>{});
  EXPECT_FALSE(app_->AnnoError);
  TestDialogs().SetNextFileCancelled();
  Choose("FileApri");
  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Open});
}

// The same through "Apri..." with no window: the flag it set is cleared at once.
TEST_F(AppDocuments, YearRefusalThroughTheApplicationsApri) {
  TestDialogs().SetNextFileName(Year11());
  Choose("FileApri");
  EXPECT_EQ(TestDialogs().Messages(), QStringList{kYear});
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_FALSE(app_->AnnoError);
}

// A document saved as, opened at the start, changed and saved in place: run
// by the test below in a process of its own.
TEST_F(AppDocuments, DISABLED_ADocumentOpenedAndSaved) {
  app_->Start({Document("a.qvarc", "Primo")});
  Flush();
  auto* w = dynamic_cast<Window1*>(platform::FrontWindow());
  ASSERT_NE(w, nullptr);
  w->DatiAnag()->SetContents(QStringLiteral("Secondo"));
  ChooseEnabled("FileSalva");
  EXPECT_FALSE(w->ContentsChanged());
}

// A program that used a document ends without a word on stderr, but for the
// offscreen platform's notes on what it cannot do.
TEST(ProgramEnd, NothingOnStderrAfterADocument) {
  QProcess run;
  run.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=AppDocuments.DISABLED_ADocumentOpenedAndSaved")});
  ASSERT_TRUE(run.waitForFinished(30000));
  const QByteArray out = run.readAllStandardOutput();
  EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
  QStringList said;
  for (const QByteArray& line : run.readAllStandardError().split('\n'))
    if (!line.isEmpty() && !line.startsWith("This plugin does not support "))
      said << QString::fromUtf8(line);
  EXPECT_EQ(said, QStringList());
}

}  // namespace
}  // namespace quotavia::testing
