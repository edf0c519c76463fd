// The calculation window's toolbar: its four buttons as built, their icons
// read once from the resources folder, and what each click does to the
// window that owns the toolbar.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include "WindowFixture.h"
#include "archive/Archivio.h"
#include "platform/MenuEnabling.h"
#include "platform/Resources.h"
#include "window/Toolbar1.h"

namespace quotavia::windowtest {
namespace {

using Kind = support::Question::Kind;
using platform::ToolButton;

const QString kDesign = QString::fromLatin1(Window1::kDesignTitle);

// One toolbar button as the tests expect it: object name, caption under the icon, help text (also
// the tooltip) and icon file name.
struct ButtonRow {
  const char* name;
  const char* caption;
  const char* helpTag;
  const char* icon;
};
// Kept in toolbar order, because FourButtonsAsBuilt matches kButtons[i] with the toolbar's item at
// position i.
const ButtonRow kButtons[] = {
    {"TBNuovo", "Nuovo", "Nuovo documento", "document_new.png"},
    {"TBApri", "Apri", "Apri un documento", "folder.png"},
    {"TBSalva", "Salva", "Salva il documento", "save.png"},
    {"TBStampa", "Stampa", "Stampa la finestra", "print.png"},
};

class ToolbarTest : public WindowTest {
 protected:
  // Clears the picture cache before pointing the resources folder at a fresh temporary one. Every
  // test then starts with nothing cached and all four icons shipped, so read counts and
  // missing-icon cases do not depend on earlier tests.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(resources_.isValid());
    ASSERT_TRUE(docs_.isValid());
    platform::ClearPicturesForTesting();
    platform::SetResourcesFolderForTesting(resources_.path());
    for (const ButtonRow& b : kButtons) Ship(b.icon);
  }
  // Resets the resources folder and the picture cache, so pictures read from this test's temporary
  // folder do not carry over into a later test.
  void TearDown() override {
    WindowTest::TearDown();
    platform::SetResourcesFolderForTesting(QString());
    platform::ClearPicturesForTesting();
  }

  // The old copy is removed first because QFile::copy does not overwrite an existing file. The
  // source is the project's own resources folder.
  void Ship(const char* name) {
    const QString to = QDir(resources_.path()).filePath(QString::fromLatin1(name));
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTAVIA_SOURCE_RESOURCES "/") + name, to));
  }
  // Asserts that the file was present, so a test that unships an icon knows it really went
  // missing.
  void Unship(const char* name) {
    ASSERT_TRUE(QFile::remove(QDir(resources_.path()).filePath(QString::fromLatin1(name))));
  }

  // Returns null when the toolbar has no child of that name or the child is not a ToolButton.
  static ToolButton* Button(Window1* w, const char* name) {
    return dynamic_cast<ToolButton*>(w->Toolbar11()->Child(QString::fromLatin1(name)));
  }
  // Clicks the QToolButton that the toolbar made for the action instead of triggering the action
  // itself, so the click takes the user's path through the widget. A failed ASSERT here ends only
  // this helper, not the calling test.
  static void Click(Window1* w, const char* name) {
    ToolButton* button = Button(w, name);
    ASSERT_NE(button, nullptr) << name;
    auto* widget = qobject_cast<QToolButton*>(w->Toolbar11()->widgetForAction(button));
    ASSERT_NE(widget, nullptr) << name;
    widget->click();  // as the user does
  }

  QString Doc(const QString& name) const { return QDir(docs_.path()).filePath(name); }

  // The kinds of every dialog the fake dialog provider was asked to show, in the order asked.
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& q : dialogs_->Questions()) kinds.push_back(q.kind);
    return kinds;
  }

  QStringList Entries() const { return shell_->Entries(); }

  QTemporaryDir resources_;
  QTemporaryDir docs_;
};

TEST_F(ToolbarTest, FourButtonsAsBuilt) {
  Window1* w = NewWindow();
  Toolbar1* bar = w->Toolbar11();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_FALSE(bar->isMovable());
  // Exactly four items, so the loop below covers the whole toolbar.
  ASSERT_EQ(bar->Count(), 4);
  ToolButton* const members[] = {bar->TBNuovo, bar->TBApri, bar->TBSalva, bar->TBStampa};
  for (int i = 0; i < 4; ++i) {
    const ButtonRow& row = kButtons[i];
    SCOPED_TRACE(row.name);
    auto* b = dynamic_cast<ToolButton*>(bar->Item(i));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, members[i]);
    EXPECT_EQ(b->Name(), row.name);
    EXPECT_EQ(b->Caption(), row.caption);
    EXPECT_EQ(b->HelpTag(), row.helpTag);
    EXPECT_EQ(b->toolTip(), row.helpTag);
    EXPECT_EQ(b->Style(), ToolButton::kPushButtonStyle);
    EXPECT_FALSE(b->isCheckable());
    EXPECT_EQ(b->menu(), nullptr);
    EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(b->parent(), bar);  // owned by the toolbar
    // Icon() is the picture the button was built with, at 32 by 32; icon() is what the action
    // shows.
    EXPECT_EQ(b->Icon().size(), QSize(32, 32));
    EXPECT_FALSE(b->icon().isNull());
  }
}

// The toolbar sits above the form, which keeps its size; the window grows.
TEST_F(ToolbarTest, AboveTheFormWhichKeepsItsSize) {
  Window1* w = NewWindow();
  QApplication::processEvents();
  EXPECT_TRUE(w->Toolbar11()->isVisible());
  // The form keeps its designed 993 by 579 size, so the toolbar's height is added to the window
  // instead.
  EXPECT_EQ(w->Content()->size(), QSize(993, 579));
  EXPECT_GE(w->Content()->geometry().top(), w->Toolbar11()->geometry().bottom());
  EXPECT_GE(w->height(), 579 + w->Toolbar11()->height());
  for (const ButtonRow& row : kButtons) {
    auto* widget = qobject_cast<QToolButton*>(w->Toolbar11()->widgetForAction(Button(w, row.name)));
    ASSERT_NE(widget, nullptr) << row.name;
    EXPECT_EQ(widget->text(), row.caption);
  }
}

TEST_F(ToolbarTest, IconsAreReadOnceForEveryWindow) {
  // Reads are counted from this baseline, so anything read before the test does not count.
  const int before = platform::PictureReadsForTesting();
  Window1* first = NewWindow();
  // One read per icon for the first window.
  EXPECT_EQ(platform::PictureReadsForTesting() - before, 4);
  Window1* second = NewWindow();
  EXPECT_EQ(platform::PictureReadsForTesting() - before, 4) << "no disk read for a later window";
  for (const ButtonRow& row : kButtons) {
    // Equal cache keys show that both windows share the same picture data instead of holding
    // separate copies.
    EXPECT_EQ(Button(first, row.name)->Icon().cacheKey(),
              Button(second, row.name)->Icon().cacheKey())
        << row.name;
  }
}

// While "save.png" is missing every new "Salva" button has no icon (and the
// file is tried again for each); once it is back, the next window has it.
TEST_F(ToolbarTest, AMissingIconIsTriedAgainForTheNextWindow) {
  // Removed before any window is built, so the first lookup finds nothing to cache.
  Unship("save.png");
  Window1* first = NewWindow();
  Window1* second = NewWindow();
  for (Window1* w : {first, second}) {
    EXPECT_TRUE(Button(w, "TBSalva")->Icon().isNull());
    EXPECT_TRUE(Button(w, "TBSalva")->icon().isNull());
    EXPECT_EQ(Button(w, "TBSalva")->Caption(), "Salva");
    EXPECT_FALSE(Button(w, "TBApri")->Icon().isNull());
  }
  Ship("save.png");
  Window1* third = NewWindow();
  EXPECT_FALSE(Button(third, "TBSalva")->Icon().isNull());
  // The first window still has no icon: an icon is taken only when a button is built.
  EXPECT_TRUE(Button(first, "TBSalva")->Icon().isNull()) << "built without it, stays so";
}

TEST_F(ToolbarTest, WorksWithoutAResourcesFolder) {
  // A subfolder that was never created, so every icon lookup fails.
  platform::SetResourcesFolderForTesting(resources_.path() + QStringLiteral("/absent"));
  Window1* w = NewWindow();
  for (const ButtonRow& row : kButtons) {
    EXPECT_TRUE(Button(w, row.name)->Icon().isNull()) << row.name;
    EXPECT_EQ(Button(w, row.name)->Caption(), row.caption);
  }
  // The page setup dialog will be cancelled, so printing stops there and PageSetup is the last
  // dialog recorded.
  dialogs_->SetNextPageSetup(false);
  Click(w, "TBStampa");  // after the notices of a window with no income
  ASSERT_FALSE(Kinds().empty());
  EXPECT_EQ(Kinds().back(), Kind::PageSetup);
}

// "Salva" without a document file asks for one; afterwards it saves in place.
TEST_F(ToolbarTest, SalvaAsksForAFileOnlyTheFirstTime) {
  Window1* w = NewWindow();
  w->DatiAnag()->SetContents(QStringLiteral("Mario Rossi"));
  w->Reddito(0)->SetContents(QStringLiteral("30000"));
  platform::UpdateMenus();
  EXPECT_FALSE(w->FileSalva()->Enabled()) << "the menu's Salva is off meanwhile";
  const QString file = Doc(QStringLiteral("rossi.qvarc"));
  // The fake Save As dialog will answer with this path.
  dialogs_->SetNextFileName(file);

  Click(w, "TBSalva");

  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::SaveAs});
  EXPECT_EQ(dialogs_->Questions()[0].parent, w);
  EXPECT_EQ(w->NomeArchivio, file);
  EXPECT_FALSE(w->ContentsChanged());

  // Forgets the dialogs recorded so far, so the check below sees only those asked by the second
  // click.
  dialogs_->Clear();
  w->DatiAnag()->SetContents(QStringLiteral("Maria Rossi"));
  Click(w, "TBSalva");
  EXPECT_TRUE(dialogs_->Questions().empty()) << "saved in place, no dialog";
  EXPECT_FALSE(w->ContentsChanged());
  RigaArchivio riga;
  // Reads the saved file back to prove that the second click wrote the changed name to the same
  // path.
  ASSERT_TRUE(CaricaArchivio(file, 10, &riga).Ok());
  EXPECT_EQ(riga.DatiAnag, "Maria Rossi");

  for (const ButtonRow& row : kButtons) EXPECT_TRUE(Button(w, row.name)->Enabled()) << row.name;
}

TEST_F(ToolbarTest, ApriLoadsADocumentIntoThisWindow) {
  const QString file = Doc(QStringLiteral("bianchi.qvarc"));
  RigaArchivio riga;
  riga.DatiAnag = QStringLiteral("Anna Bianchi");
  riga.Anno = 10;
  for (auto& b : riga.Blocco) {
    b.MesiTit = QStringLiteral("12");
    b.Reddito = QStringLiteral("30000");
  }
  // The document is written straight through the archive code, without any window, before the
  // windows exist.
  ASSERT_TRUE(SalvaconnomeArchivio(file, riga).Ok());
  // A second window opened first shows that Apri loads only into the window whose button was
  // clicked.
  Window1* other = NewWindow();
  Window1* w = NewWindow();
  dialogs_->SetNextFileName(file);

  Click(w, "TBApri");

  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Open}) << "no prompt, no second dialog";
  EXPECT_EQ(w->NomeArchivio, file);
  EXPECT_EQ(w->DatiAnag()->Contents(), "Anna Bianchi");
  // A result field is filled right after the load, with no click on Calcola.
  EXPECT_FALSE(w->SingAcc()->Contents().isEmpty());
  EXPECT_TRUE(other->NomeArchivio.isEmpty());
}

TEST_F(ToolbarTest, AnItemOfAnotherNameDoesNothing) {
  Window1* w = NewWindow();
  // A button that is not on the toolbar, handed straight to the action handler so that only its
  // name differs from the real buttons.
  platform::ToolButton stranger;
  stranger.SetName(QStringLiteral("TBAltro"));
  const int windows = shell_->WindowCount();
  w->Toolbar11_Action(*w->Toolbar11(), stranger);
  EXPECT_EQ(shell_->WindowCount(), windows);
  EXPECT_TRUE(dialogs_->Questions().empty());
  EXPECT_FALSE(w->ContentsChanged());
}

}  // namespace
}  // namespace quotavia::windowtest
