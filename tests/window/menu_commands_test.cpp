// The File menu's window commands: the five items the window binds, what
// each handler returns (whether the application's handler runs next), the
// items the window leaves to the application, the enabling at a menu update
// and the window's named access to every item of its menu bar.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "WindowFixture.h"
#include "platform/MenuEnabling.h"
#include "tests/support/Helpers.h"
#include "window/ShowToolbarMenuItem.h"

namespace quotavia::windowtest {
namespace {

using support::Item;
using Kind = support::Question::Kind;

class MenuCommands : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }

  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& q : dialogs_->Questions()) kinds.push_back(q.kind);
    return kinds;
  }

  // A window with a document file, saved through "Salva con nome...".
  Window1* WindowWithFile() {
    Window1* w = NewWindow();
    w->Reddito(0)->SetContents(QStringLiteral("30000"));
    w->Reddito(1)->SetContents(QStringLiteral("30000"));
    dialogs_->SetNextFileName(dir_.filePath(QStringLiteral("doc.qvarc")));
    EXPECT_FALSE(w->_FileSalvaconnome_Action());
    EXPECT_FALSE(w->NomeArchivio.isEmpty());
    dialogs_->Clear();
    return w;
  }

  QTemporaryDir dir_;
};

// Each bound handler does its one thing; only "Apri..." can end the command
// (when the user cancels its save prompt).
struct Binding {
  const char* name;
  const char* item;
  bool withFile;
  bool changed;
  std::function<void(support::ScriptedDialogs&)> answers;
  std::vector<Kind> asked;
  bool result;
};
void PrintTo(const Binding& b, std::ostream* os) { *os << b.name; }

class WindowBinding : public MenuCommands, public ::testing::WithParamInterface<Binding> {};

TEST_P(WindowBinding, RunsItsRoutineAndReturns) {
  const Binding& b = GetParam();
  Window1* w = b.withFile ? WindowWithFile() : NewWindow();
  if (b.changed) w->DatiAnag()->SetContents(QStringLiteral("cambiato"));
  dialogs_->Clear();
  b.answers(*dialogs_);
  bool bound = false;
  EXPECT_EQ(w->HandleMenu(QString::fromLatin1(b.item), &bound), b.result);
  EXPECT_TRUE(bound);
  EXPECT_EQ(Kinds(), b.asked);
  for (const support::Question& q : dialogs_->Questions()) {
    if (q.kind != Kind::Open && q.kind != Kind::MsgBox) {
      EXPECT_EQ(q.parent, w);  // sheets and the print dialogs belong to the window
    }
  }
}

using B = platform::MessageButton;
INSTANTIATE_TEST_SUITE_P(
    FileMenu, WindowBinding,
    ::testing::Values(Binding{"Salva", "FileSalva", true, true, [](auto&) {}, {}, false},
                      Binding{"SalvaConNome",
                              "FileSalvaconnome",
                              false,
                              false,
                              [](auto& d) { d.SetNextFileCancelled(); },
                              {Kind::SaveAs},
                              false},
                      Binding{"Apri",
                              "FileApri",
                              false,
                              false,
                              [](auto& d) { d.SetNextFileCancelled(); },
                              {Kind::Open},
                              false},
                      Binding{"ApriAnnullaInThePrompt",
                              "FileApri",
                              false,
                              true,
                              [](auto& d) { d.SetNextAnswer(B::Cancel); },
                              {Kind::MessageSheet},
                              true},
                      Binding{"Stampa",
                              "FileStampa",
                              true,
                              false,
                              [](auto& d) { d.SetNextPageSetup(false); },
                              {Kind::PageSetup},
                              false},
                      Binding{"Chiudi", "FileChiudi", false, false, [](auto&) {}, {}, false}),
    [](const ::testing::TestParamInfo<Binding>& info) { return std::string(info.param.name); });

// The items the window leaves to the application.
TEST_F(MenuCommands, BindsNoItemOfTheApplication) {
  Window1* w = NewWindow();
  for (const char* name : {"FileNuovo", "ArchivioInfosuQuotavia", "HelpQuotaviaLeggimi", "FileQuit",
                           "ViewShowToolbar", "EditCopy"}) {
    bool bound = true;
    EXPECT_FALSE(w->HandleMenu(QString::fromLatin1(name), &bound));
    EXPECT_FALSE(bound) << name;
  }
  EXPECT_TRUE(dialogs_->Questions().empty());
  EXPECT_EQ(shell_->WindowCount(), 1);
}

// Only "Salva" follows the document file; the other window items stay on.
TEST_F(MenuCommands, OnlySalvaFollowsTheDocumentFile) {
  const char* others[] = {"FileSalvaconnome", "FileApri", "FileStampa", "FileChiudi"};
  Window1* w = NewWindow();
  platform::UpdateMenus();
  EXPECT_FALSE(w->FileSalva()->Enabled());
  for (const char* name : others) EXPECT_TRUE(Item(name)->Enabled()) << name;

  WindowWithFile();
  platform::UpdateMenus();
  EXPECT_TRUE(Item("FileSalva")->Enabled());
  for (const char* name : others) EXPECT_TRUE(Item(name)->Enabled()) << name;
}

// Ctrl+P prints the front window; the print starts with its page setup.
TEST_F(MenuCommands, StampaByItsShortcut) {
  Window1* back = NewWindow();
  Window1* w = NewWindow();
  w->Reddito(0)->SetContents(QStringLiteral("30000"));
  w->Reddito(1)->SetContents(QStringLiteral("30000"));
  Activate(w);
  dialogs_->Clear();
  dialogs_->SetNextPageSetup(false);

  QTest::keyClick(w->DatiAnag(), Qt::Key_P, Qt::ControlModifier);

  ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::PageSetup});
  EXPECT_EQ(dialogs_->Questions()[0].parent, w);
  EXPECT_FALSE(w->SingAcc()->Contents().isEmpty());
  EXPECT_TRUE(back->SingAcc()->Contents().isEmpty());
}

// Every accessor finds its item in the window's menu bar, as its class.
TEST_F(MenuCommands, EveryMenuItemByName) {
  Window1* w = NewWindow();
  using Get = std::function<QAction*(Window1&)>;
  struct Row {
    const char* name;
    Get get;
    const char* className;
  };
#define QV_ROW(Name, Class)                                        \
  Row {                                                            \
#Name, [](Window1 & x) -> QAction* { return x.Name(); }, Class \
  }
  const Row rows[] = {
      QV_ROW(FileMenu, "platform::MenuItem"),
      QV_ROW(FileNuovo, "platform::MenuItem"),
      QV_ROW(FileApri, "platform::MenuItem"),
      QV_ROW(FileSalva, "platform::MenuItem"),
      QV_ROW(FileSalvaconnome, "platform::MenuItem"),
      QV_ROW(FileChiudi, "platform::MenuItem"),
      QV_ROW(UntitledSeparator, "platform::MenuItem"),
      QV_ROW(FileStampa, "platform::MenuItem"),
      QV_ROW(UntitledSeparator0, "platform::MenuItem"),
      QV_ROW(FileQuit, "platform::QuitMenuItem"),
      QV_ROW(EditMenu, "platform::MenuItem"),
      QV_ROW(EditUndo, "platform::MenuItem"),
      QV_ROW(UntitledMenu1, "platform::MenuItem"),
      QV_ROW(EditCut, "platform::MenuItem"),
      QV_ROW(EditCopy, "platform::MenuItem"),
      QV_ROW(EditPaste, "platform::MenuItem"),
      QV_ROW(EditClear, "platform::MenuItem"),
      QV_ROW(UntitledMenu0, "platform::MenuItem"),
      QV_ROW(EditSelectAll, "platform::MenuItem"),
      QV_ROW(ViewMenu, "platform::MenuItem"),
      QV_ROW(ViewShowToolbar, "quotavia::ShowToolbarMenuItem"),
      QV_ROW(WindowMenu, "platform::MenuItem"),
      QV_ROW(HelpMenu, "platform::MenuItem"),
      QV_ROW(HelpQuotaviaLeggimi, "platform::MenuItem"),
      QV_ROW(UntitledSeparator2, "platform::MenuItem"),
      QV_ROW(ArchivioInfosuQuotavia, "platform::AppleMenuItem"),
  };
#undef QV_ROW
  for (const Row& row : rows) {
    QAction* item = row.get(*w);
    ASSERT_NE(item, nullptr) << row.name;
    EXPECT_EQ(item, Item(row.name)) << row.name;
    EXPECT_EQ(item->objectName(), row.name);
    EXPECT_STREQ(item->metaObject()->className(), row.className) << row.name;
  }

  // Once the separator after the read-me is taken out of the Help menu, as
  // the launch does, its accessor finds none.
  shell_->GetMenuBar()->Find(QStringLiteral("UntitledSeparator2"))->Close();
  EXPECT_EQ(w->UntitledSeparator2(), nullptr);
  EXPECT_NE(w->HelpQuotaviaLeggimi(), nullptr);
}

}  // namespace
}  // namespace quotavia::windowtest
