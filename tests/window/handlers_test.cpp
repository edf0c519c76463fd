// The window's handlers: edits that mark the document changed, the year
// popup, separate windows, and the text fields' contextual menus with the
// Edit commands they offer.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"
#include "tests/support/Helpers.h"
#include "window/MenuBar1.h"
#include "window/Window1.h"

namespace quotavia::windowtest {
namespace {

using platform::MenuItem;
using platform::TextField;
using support::Item;

// The Edit menu's item names in menu order. The entries at indices 1 and 6 are the separators,
// which RightClickShowsTheEditEntries checks with k == 1 || k == 6.
const char* const kEditNames[8] = {"EditUndo",  "UntitledMenu1", "EditCut",       "EditCopy",
                                   "EditPaste", "EditClear",     "UntitledMenu0", "EditSelectAll"};
// Captions matching kEditNames index for index, with "-" at the two separator positions.
// ExpectEditEntries compares each Text() against these after decoding them as UTF-8.
const char* const kEditTexts[8] = {"Annulla", "-",        "Taglia", "Copia",
                                   "Incolla", "Cancella", "-",      "Seleziona tutto"};

// The menu bar's Edit menu, looked up by name. The other checks compare their entries against its
// items by pointer.
MenuItem* EditMenu() { return support::Item("EditMenu"); }

// The Edit menu's items as they stand: its items, in menu order.
void ExpectEditMenuIntact() {
  // Checks the Edit menu three ways: its item count, each item found by name, and that its QMenu's
  // actions are those same item objects. Called after contextual menus have been built and
  // destroyed, to show they left the shared items in place and in order.
  MenuItem* edit = EditMenu();
  ASSERT_NE(edit, nullptr);
  // ASSERT rather than EXPECT, so the loop below never indexes past a shorter menu.
  ASSERT_EQ(edit->Count(), 8);
  const QList<QAction*> actions = edit->menu()->actions();
  ASSERT_EQ(actions.size(), 8);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(edit->Item(k), Item(kEditNames[k])) << k;
    EXPECT_EQ(edit->Item(k)->Name(), kEditNames[k]);
    EXPECT_EQ(actions[k], edit->Item(k)) << k;
  }
}

// A contextual menu's base must hold the Edit menu's own item objects, compared by pointer, not
// copies. Each must also have the same name and caption at the same position.
void ExpectEditEntries(const MenuItem& base) {
  ASSERT_EQ(base.Count(), 8);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(base.Item(k), EditMenu()->Item(k)) << "entry " << k;
    EXPECT_EQ(base.Item(k)->Name(), kEditNames[k]);
    EXPECT_EQ(base.Item(k)->Text(), QString::fromUtf8(kEditTexts[k]));
  }
}

// ---------------------------------------------------------------------------
// Edits and choices that mark the window changed.

struct Edit {
  const char* name;
  // Runs before SetContentsChanged(false), so changes made here do not count toward the mark being
  // tested.
  std::function<void(Window1&)> prepare;  // before the flag is cleared
  std::function<void(Window1&)> act;      // what the user does
};
// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }

void ClickButton(QAbstractButton* b) {
  // Clicks 8 px from the left edge at half the height, rather than at QTest's default of the
  // widget's centre.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Replaces a field's text by typing, as a user selecting it and typing over would.
std::function<void(Window1&)> TypeInto(const char* name, int index, const char* text) {
  // Captures the pointers by value. The lambda outlives this call, which works because every
  // caller passes string literals.
  return [=](Window1& w) {
    // Index -1 is what the cases pass for a single control such as DatiAnag. Indexed fields get 0
    // or 1.
    auto* field = w.FindControl<TextField>(QString::fromLatin1(name), index);
    field->setFocus(Qt::TabFocusReason);
    // Selecting first makes the typed keys replace the whole text. keyClicks then sends each
    // character as a key event, so the field's own key handling runs.
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(text));
    EXPECT_EQ(field->Contents(), QString::fromLatin1(text));
  };
}

// No-op prepare step, for cases needing no setup.
void Nothing(Window1&) {}

class MarksChanged : public WindowTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(MarksChanged, ByTheUsersEdit) {
  const Edit& e = GetParam();
  Window1* w = NewWindow();
  Activate(w);
  e.prepare(*w);
  // Cleared after prepare and activation, so only the act step can set the mark.
  w->SetContentsChanged(false);

  e.act(*w);

  EXPECT_TRUE(w->ContentsChanged());
  EXPECT_TRUE(w->isWindowModified());
  // The title stays this fixed string even when the window is marked.
  EXPECT_EQ(w->Title(), QStringLiteral("Quotavia Artigiani-Commercianti"));
}

// The name generator gives each case its Edit name. gtest requires these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MarksChanged,
    ::testing::Values(
        Edit{"TypeDatiAnag", Nothing, TypeInto("DatiAnag", -1, "Rossi")},
        Edit{"TypeMesiTit0", Nothing, TypeInto("MesiTit", 0, "5")},
        Edit{"TypeMesiTit1", Nothing, TypeInto("MesiTit", 1, "5")},
        Edit{"TypeMesiPens0", Nothing, TypeInto("MesiPens", 0, "5")},
        Edit{"TypeMesiPens1", Nothing, TypeInto("MesiPens", 1, "5")},
        Edit{"TypeMesiColl0", Nothing, TypeInto("MesiColl", 0, "5")},
        Edit{"TypeMesiColl1", Nothing, TypeInto("MesiColl", 1, "5")},
        Edit{"TypeReddito0", Nothing, TypeInto("Reddito", 0, "5")},
        Edit{"TypeReddito1", Nothing, TypeInto("Reddito", 1, "5")},
        Edit{"BackspaceInMesiTit0", Nothing,
             [](Window1& w) {
               // The field starts as "12". Moving to the end and pressing Backspace removes the
               // last digit, leaving "1".
               w.MesiTit(0)->setFocus(Qt::TabFocusReason);
               w.MesiTit(0)->end(false);
               QTest::keyClick(w.MesiTit(0), Qt::Key_Backspace);
               EXPECT_EQ(w.MesiTit(0)->Contents(), "1");
             }},
        Edit{"ClickRbComm", Nothing,
             [](Window1& w) {
               // rbArt is the default choice in a new window, so this click is a real change.
               ClickButton(w.rbComm());
               EXPECT_TRUE(w.rbComm()->Value());
             }},
        Edit{"ClickRbArtAfterRbComm", [](Window1& w) { ClickButton(w.rbComm()); },
             [](Window1& w) {
               ClickButton(w.rbArt());
               EXPECT_TRUE(w.rbArt()->Value());
             }},
        Edit{"CheckCbNoAnz", Nothing,
             [](Window1& w) {
               // The check box starts unchecked, so one click checks it.
               ClickButton(w.cbNoAnz());
               EXPECT_TRUE(w.cbNoAnz()->Value());
             }},
        Edit{"UncheckCbNoAnz", [](Window1& w) { ClickButton(w.cbNoAnz()); },
             [](Window1& w) {
               // Prepare checks the box, so this second click unchecks it. That shows unchecking
               // marks the window too.
               ClickButton(w.cbNoAnz());
               EXPECT_FALSE(w.cbNoAnz()->Value());
             }},
        // A click on the text inside the check box, delivered as the window delivers it.
        Edit{"ClickCbNoAnzText", Nothing,
             [](Window1& w) {
               // Maps the centre of StaticText7 into window coordinates. The click is then sent to
               // the QWindow, so the window routes it to whatever widget lies under that point.
               // The expectation shows the click on that text toggles cbNoAnz.
               const QPoint at = w.StaticText7()->mapTo(&w, w.StaticText7()->rect().center());
               QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
               EXPECT_TRUE(w.cbNoAnz()->Value());
             }},
        Edit{"ChooseEarlierYear", Nothing,
             [](Window1& w) {
               // The popup starts at row 10 (2013), so Up moves to row 9.
               w.pmAnno()->setFocus(Qt::TabFocusReason);
               QTest::keyClick(w.pmAnno(), Qt::Key_Up);
               EXPECT_EQ(w.pmAnno()->ListIndex(), 9);
             }},
        Edit{"ChooseFirstYear", Nothing,
             [](Window1& w) {
               w.pmAnno()->setFocus(Qt::TabFocusReason);
               // Home moves to row 0, whose text is "2003".
               QTest::keyClick(w.pmAnno(), Qt::Key_Home);
               EXPECT_EQ(w.pmAnno()->List(w.pmAnno()->ListIndex()), "2003");
             }}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// A key pressed with Alt, Ctrl or Meta that is no shortcut types nothing and
// marks nothing; AltGr characters type (AltGr arrives on X11 as the group
// switch or with no modifier, on some systems as Ctrl+Alt).
struct ModifiedKey {
  const char* name;
  // Looked up with FindControl<QWidget>, so a non-text control can be named here.
  const char* field;  // "pmAnno" for the year popup
  int index;
  Qt::Key key;
  const char* text;
  Qt::KeyboardModifiers modifiers;
  // Whether the key should insert its text and mark the window. When false, the field must stay
  // unchanged and unmarked.
  bool types;
};
void PrintTo(const ModifiedKey& k, std::ostream* os) { *os << k.name; }

class ModifiedKeys : public WindowTest, public ::testing::WithParamInterface<ModifiedKey> {};

TEST_P(ModifiedKeys, TypeOnlyAltGrCharacters) {
  const ModifiedKey& k = GetParam();
  Window1* w = NewWindow();
  Activate(w);
  // Found as a plain QWidget so the year popup works too. The cast below gives null for it, and
  // its currentText is compared instead.
  QWidget* target = w->FindControl<QWidget>(QString::fromLatin1(k.field), k.index);
  ASSERT_NE(target, nullptr);
  Focus(target);
  auto* field = qobject_cast<TextField*>(target);
  const QString before = field ? field->Contents() : w->pmAnno()->currentText();
  w->SetContentsChanged(false);
  // Cleared after focusing, so Beeps counts only the key below; no case may beep.
  dialogs_->Clear();

  // sendKeyEvent with Click sends a press and a release carrying exactly the given key, text and
  // modifiers. This lets a case reproduce what a layout delivers for AltGr.
  QTest::sendKeyEvent(QTest::Click, target, k.key, QString::fromUtf8(k.text), k.modifiers);

  const QString after = field ? field->Contents() : w->pmAnno()->currentText();
  // A typed character is expected after the existing text. For example, with DatiAnag empty and
  // PlainLetter, "" becomes "f".
  EXPECT_EQ(after, k.types ? before + QString::fromUtf8(k.text) : before);
  EXPECT_EQ(w->ContentsChanged(), k.types);
  EXPECT_EQ(dialogs_->Beeps(), 0);
}

constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The same modifiers can give either outcome. Ctrl+Alt with Key_F and "f", or with Key_2 and "2",
// types nothing, while Ctrl+Alt with Key_At and "@", or with Key_E and the euro sign, types. Alt
// alone never types, in a text field or in the year popup.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModifiedKeys,
    ::testing::Values(
        ModifiedKey{"AltLetter", "DatiAnag", -1, Qt::Key_F, "f", kAlt, false},
        ModifiedKey{"AltShiftLetter", "DatiAnag", -1, Qt::Key_F, "F",
                    Qt::AltModifier | Qt::ShiftModifier, false},
        ModifiedKey{"MetaLetter", "DatiAnag", -1, Qt::Key_F, "f", Qt::MetaModifier, false},
        ModifiedKey{"CtrlLetter", "DatiAnag", -1, Qt::Key_J, "j", Qt::ControlModifier, false},
        ModifiedKey{"CtrlAltLetter", "DatiAnag", -1, Qt::Key_F, "f", kCtrlAlt, false},
        ModifiedKey{"CtrlAltDigit", "DatiAnag", -1, Qt::Key_2, "2", kCtrlAlt, false},
        ModifiedKey{"AltDigitInIncome", "Reddito", 1, Qt::Key_5, "5", kAlt, false},
        ModifiedKey{"AltDigitInMonths", "MesiPens", 0, Qt::Key_5, "5", kAlt, false},
        ModifiedKey{"AltDigitInYearPopup", "pmAnno", -1, Qt::Key_2, "2", kAlt, false},
        ModifiedKey{"AltGrAsGroupSwitch", "DatiAnag", -1, Qt::Key_At, "@", Qt::GroupSwitchModifier,
                    true},
        ModifiedKey{"AltGrWithoutModifier", "DatiAnag", -1, Qt::Key_At, "@", Qt::NoModifier, true},
        ModifiedKey{"AltGrAsCtrlAlt", "DatiAnag", -1, Qt::Key_At, "@", kCtrlAlt, true},
        ModifiedKey{"AltGrEuroAsCtrlAlt", "DatiAnag", -1, Qt::Key_E, "\u20ac", kCtrlAlt, true},
        ModifiedKey{"AltGrDigitInMonths", "MesiPens", 1, Qt::Key_5, "5", Qt::GroupSwitchModifier,
                    true},
        ModifiedKey{"PlainLetter", "DatiAnag", -1, Qt::Key_F, "f", Qt::NoModifier, true}),
    [](const ::testing::TestParamInfo<ModifiedKey>& info) { return std::string(info.param.name); });

// Undoing a change by hand leaves the window marked.
TEST_F(WindowTest, TypingBackTheOldTextKeepsTheMark) {
  Window1* w = NewWindow();
  Activate(w);
  // MesiTit(1) starts as "12". Typing "6" and then "12" restores the starting text, yet the mark
  // stays set.
  TypeInto("MesiTit", 1, "6")(*w);
  TypeInto("MesiTit", 1, "12")(*w);
  EXPECT_TRUE(w->ContentsChanged());
}

TEST_F(WindowTest, ANewWindowIsUnchanged) {
  Window1* w = NewWindow();
  // Checked before Activate, straight after construction.
  EXPECT_FALSE(w->ContentsChanged());
  EXPECT_FALSE(w->isWindowModified());
}

// Results are written by code only, and writing them marks nothing.
TEST_F(WindowTest, ResultFieldsMarkNothing) {
  Window1* w = NewWindow();
  Activate(w);
  for (const FieldRef& f : ResultFields()) {
    SCOPED_TRACE(f.Label());
    TextField* field = FieldOf(*w, f);
    // Written by code as the program writes results. This neither marks the window nor is blocked.
    field->SetContents("1.234,56");
    EXPECT_EQ(field->Contents(), "1.234,56");
    EXPECT_FALSE(w->ContentsChanged());
    // The user cannot change them.
    Focus(field);
    // Typing, Backspace, and Delete over a full selection are each tried. After all of them the
    // text must be exactly what code wrote.
    QTest::keyClicks(field, "7");
    QTest::keyClick(field, Qt::Key_Backspace);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->Contents(), "1.234,56");
    EXPECT_FALSE(w->ContentsChanged());
  }
}

// Formatting the income when it loses the focus is not an edit.
TEST_F(WindowTest, IncomeFormattingMarksNothing) {
  Window1* w = NewWindow();
  Activate(w);
  // Set by code, and the mark is cleared afterwards. The check below therefore covers only the
  // formatting on focus loss.
  w->Reddito(0)->SetContents("45530");
  w->SetContentsChanged(false);
  Focus(w->Reddito(0));
  EXPECT_EQ(w->Reddito(0)->Contents(), "45530");
  Focus(w->DatiAnag());
  // Worked example: "45530" becomes "45.530,00", with a dot grouping thousands and a comma before
  // two decimal places.
  EXPECT_EQ(w->Reddito(0)->Contents(), "45.530,00");
  EXPECT_FALSE(w->ContentsChanged());
}

// ---------------------------------------------------------------------------
// The year popup.

TEST_F(WindowTest, YearPopupListsTheYearsWithTheLastSelected) {
  Window1* w = NewWindow();
  platform::PopupMenu* years = w->pmAnno();
  ASSERT_EQ(years->ListCount(), 11);
  // Row i holds the year 2003 + i, so rows 0 to 10 hold 2003 to 2013.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(years->List(i), QString::number(2003 + i)) << i;
  EXPECT_EQ(years->ListIndex(), 10);
  EXPECT_EQ(years->currentText(), "2013");
  EXPECT_FALSE(w->ContentsChanged());
  // Row i stands for the table's subscript i.
  EXPECT_EQ(years->ListCount(), shell_->TabArt.UBound() + 1);
}

// ---------------------------------------------------------------------------
// Two windows.

TEST_F(WindowTest, TwoWindowsHaveSeparateControls) {
  Window1* a = NewWindow();
  Window1* b = NewWindow();
  // Controls are paired by position, so both lists must have the same length and order.
  ASSERT_EQ(a->Controls().size(), b->Controls().size());
  for (std::size_t i = 0; i < a->Controls().size(); ++i) {
    EXPECT_NE(a->Controls()[i], b->Controls()[i]);
    // Each control's top-level window must be its own Window1, not the other one.
    EXPECT_EQ(a->Controls()[i]->window(), a);
    EXPECT_EQ(b->Controls()[i]->window(), b);
  }
  Activate(a);
  // Four kinds of edit in a: two typed fields, a radio button, and a year set from code.
  // Afterwards b must still show every default.
  TypeInto("MesiTit", 0, "3")(*a);
  TypeInto("DatiAnag", -1, "Bianchi")(*a);
  ClickButton(a->rbComm());
  a->pmAnno()->SetListIndex(2);
  EXPECT_TRUE(a->ContentsChanged());
  EXPECT_FALSE(b->ContentsChanged());
  // "12", an empty DatiAnag, rbArt and row 10 are a new window's starting values.
  EXPECT_EQ(b->MesiTit(0)->Contents(), "12");
  EXPECT_EQ(b->DatiAnag()->Contents(), "");
  EXPECT_TRUE(b->rbArt()->Value());
  EXPECT_EQ(b->pmAnno()->ListIndex(), 10);
  // An edit in the second window marks only the second.
  a->SetContentsChanged(false);
  Activate(b);
  TypeInto("Reddito", 1, "100")(*b);
  EXPECT_TRUE(b->ContentsChanged());
  EXPECT_FALSE(a->ContentsChanged());
}

// ---------------------------------------------------------------------------
// Contextual menus.

TEST_F(WindowTest, EveryFieldsContextualMenuHoldsTheEditItemsOnce) {
  Window1* w = NewWindow();
  const std::vector<FieldRef> fields = AllFields();
  // The expected number of text fields. This count also makes the loops in the right-click test
  // cover them all.
  ASSERT_EQ(fields.size(), 42u);
  for (const FieldRef& f : fields) {
    SCOPED_TRACE(f.Label());
    TextField* field = FieldOf(*w, f);
    ASSERT_NE(field, nullptr);
    {
      // A fresh base each time, destroyed at the end of the block. ExpectEditMenuIntact at the end
      // shows that destroying it left the shared items alive.
      MenuItem base;
      EXPECT_TRUE(w->ConstructContextualMenu(*field, base, 0, 0));
      ExpectEditEntries(base);
    }
    // Built a second time, through the handler the field is bound to.
    ASSERT_TRUE(static_cast<bool>(field->ConstructContextualMenu));
    MenuItem base;
    EXPECT_TRUE(field->ConstructContextualMenu(*field, base, 17, 4));
    ExpectEditEntries(base);
    // The shown menu holds the items' own actions.
    const QList<QAction*> actions = base.menu()->actions();
    ASSERT_EQ(actions.size(), 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(actions[k], EditMenu()->Item(k));
  }
  ExpectEditMenuIntact();
}

// What a real right-click shows: the open popup menu's entries and their state.
struct ShownMenu {
  bool opened = false;
  // Recorded while the menu is open, since the menu can be closed and its actions' states changed
  // once it is gone.
  QList<QAction*> actions;
  std::vector<bool> enabled;
};

// Sends the context-menu event and reads the menu while it is showing. sendEvent is synchronous,
// so the timer can fire only while the handler is still running an event loop, as an open menu's
// loop does. Each 5 ms tick looks for an active QMenu, records its actions and their enabled
// state, and closes it. That close lets sendEvent return.
ShownMenu RightClick(TextField* field) {
  ShownMenu shown;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      shown.opened = true;
      shown.actions = menu->actions();
      for (QAction* a : shown.actions) shown.enabled.push_back(a->isEnabled());
      menu->close();
    } else if (clock.elapsed() > 3000) {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
  });
  poll.start(5);
  // A point 4 px in from the left at mid-height. The event carries both that local position and
  // its global equivalent.
  const QPoint at(4, field->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
  QApplication::sendEvent(field, &event);
  poll.stop();
  return shown;
}

TEST_F(WindowTest, RightClickShowsTheEditEntries) {
  Window1* w = NewWindow();
  Activate(w);
  // A non-empty clipboard makes Paste's enabled state depend on the field. Entry 4 can then be
  // compared with Editable().
  QApplication::clipboard()->setText(QStringLiteral("5"));
  // Two rounds over every field. The second right-click on each field must show the same shared
  // items as the first.
  for (int round = 0; round < 2; ++round) {
    for (const FieldRef& f : AllFields()) {
      SCOPED_TRACE(f.Label() + " round " + std::to_string(round));
      TextField* field = FieldOf(*w, f);
      const ShownMenu shown = RightClick(field);
      ASSERT_TRUE(shown.opened);
      ASSERT_EQ(shown.actions.size(), 8);
      for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(shown.actions[k], Item(kEditNames[k])) << k;
        EXPECT_EQ(shown.actions[k]->isSeparator(), k == 1 || k == 6) << k;
      }
      // The right-click moves focus to the clicked field, which is what the Edit commands then act
      // on.
      EXPECT_EQ(w->focusWidget(), field);  // the window's focus, whether or not it is active yet
      // Pasting is offered only where the user may edit.
      EXPECT_EQ(shown.enabled[4], field->Editable());
    }
  }
  ExpectEditMenuIntact();
  // Opening and closing the contextual menus must not mark the window.
  EXPECT_FALSE(w->ContentsChanged());

  // The contextual menus are gone; the items they showed still work from the menu bar.
  w->DatiAnag()->SetContents("Mario Rossi");
  Activate(w);
  Focus(w->DatiAnag());
  w->DatiAnag()->deselect();
  // Recomputes the items' enabling as opening the menu would, before the item is triggered.
  platform::UpdateMenus();
  Item("EditSelectAll")->trigger();
  EXPECT_EQ(w->DatiAnag()->selectedText(), "Mario Rossi");
}

// ---------------------------------------------------------------------------
// The Edit commands act on the focused field.

struct EditCommand {
  const char* name;
  // The field's name and array index, with -1 for a single control, as passed to FieldOf.
  FieldRef field;
  const char* text;       // the field's text before
  bool selectAll;         // the user selects the whole text first
  const char* clipboard;  // before; nullptr: left as it is
  const char* command;    // the Edit item chosen
  const char* after;      // the field's text after
  const char* copied;     // the clipboard after; nullptr: not checked
  bool marks;             // the window is marked changed
};
void PrintTo(const EditCommand& e, std::ostream* os) { *os << e.name; }

class EditCommandOnField : public WindowTest, public ::testing::WithParamInterface<EditCommand> {};

TEST_P(EditCommandOnField, ChosenFromTheSharedMenu) {
  const EditCommand& e = GetParam();
  Window1* w = NewWindow();
  Activate(w);
  TextField* field = FieldOf(*w, e.field);
  Focus(field);
  // Set after focusing and before the mark is cleared, so only the command's effect can set the
  // mark.
  field->SetContents(QString::fromUtf8(e.text));
  if (e.selectAll) field->selectAll();
  if (e.clipboard) QApplication::clipboard()->setText(QString::fromUtf8(e.clipboard));
  w->SetContentsChanged(false);

  // As the menu does when it opens, then the user's choice.
  platform::UpdateMenus();
  Item(e.command)->trigger();

  EXPECT_EQ(field->Contents(), QString::fromUtf8(e.after));
  if (e.copied) {
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(e.copied));
  }
  EXPECT_EQ(w->ContentsChanged(), e.marks);
  // The command must leave focus on the field it acted on.
  EXPECT_TRUE(field->hasFocus());
}

// Worked examples: pasting "1a" into a month field leaves "1", and pasting "1234567890" into an
// income field leaves "123456789". The field keeps only what it accepts. Cut and Clear on result
// fields and Paste into them change nothing and mark nothing, while Copy from a result field still
// fills the clipboard.
INSTANTIATE_TEST_SUITE_P(
    Commands, EditCommandOnField,
    ::testing::Values(
        EditCommand{"CopiaFromPersonalData",
                    {"DatiAnag", -1},
                    "Mario Rossi",
                    true,
                    "x",
                    "EditCopy",
                    "Mario Rossi",
                    "Mario Rossi",
                    false},
        EditCommand{"CopiaFromResult",
                    {"TotaleCtrG", 1},
                    "16.815,58",
                    true,
                    "x",
                    "EditCopy",
                    "16.815,58",
                    "16.815,58",
                    false},
        EditCommand{"TagliaFromMonths", {"MesiPens", 0}, "6", true, "x", "EditCut", "", "6", true},
        EditCommand{"IncollaIntoIncome",
                    {"Reddito", 1},
                    "",
                    false,
                    "25000",
                    "EditPaste",
                    "25000",
                    "25000",
                    true},
        EditCommand{"IncollaIntoPersonalData",
                    {"DatiAnag", -1},
                    "Mario ",
                    false,
                    "Rossi",
                    "EditPaste",
                    "Mario Rossi",
                    nullptr,
                    true},
        EditCommand{"IncollaKeepsTheMonthMask",
                    {"MesiColl", 1},
                    "",
                    false,
                    "1a",
                    "EditPaste",
                    "1",
                    nullptr,
                    true},
        EditCommand{"IncollaKeepsTheIncomeMask",
                    {"Reddito", 0},
                    "",
                    false,
                    "1234567890",
                    "EditPaste",
                    "123456789",
                    nullptr,
                    true},
        EditCommand{"IncollaIntoResult",
                    {"SingAcc", -1},
                    "1,00",
                    false,
                    "7",
                    "EditPaste",
                    "1,00",
                    nullptr,
                    false},
        EditCommand{"IncollaOverSelectedResult",
                    {"Contrib", 0},
                    "1,00",
                    true,
                    "7",
                    "EditPaste",
                    "1,00",
                    nullptr,
                    false},
        EditCommand{"CancellaInPersonalData",
                    {"DatiAnag", -1},
                    "abc",
                    true,
                    nullptr,
                    "EditClear",
                    "",
                    nullptr,
                    true},
        EditCommand{"CancellaInResult",
                    {"CongMin", -1},
                    "+1,00",
                    true,
                    nullptr,
                    "EditClear",
                    "+1,00",
                    nullptr,
                    false},
        EditCommand{"TagliaFromResult",
                    {"Minimale", 1},
                    "15.357,00",
                    true,
                    nullptr,
                    "EditCut",
                    "15.357,00",
                    nullptr,
                    false}),
    [](const ::testing::TestParamInfo<EditCommand>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, SelezionaTuttoSelectsTheFocusedField) {
  Window1* w = NewWindow();
  Activate(w);
  w->DatiAnag()->SetContents("Mario Rossi");
  w->CongEcced()->SetContents("+6.258,11");
  // CongEcced is focused while DatiAnag also holds text. Select All must pick the focused field
  // only.
  Focus(w->CongEcced());
  w->CongEcced()->deselect();
  platform::UpdateMenus();
  Item("EditSelectAll")->trigger();
  EXPECT_EQ(w->CongEcced()->selectedText(), "+6.258,11");
  EXPECT_FALSE(w->DatiAnag()->hasSelectedText());
  // Enabling is worked out again because the selection has changed since the last update.
  platform::UpdateMenus();
  Item("EditCopy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "+6.258,11");
}

// The user pastes into a month field, then clicks a result field and
// presses Cmd-V: the menu bar's shortcut acts on the focused field, with the
// enabling worked out for the month field.
TEST_F(WindowTest, IncollaByShortcutLeavesAResultField) {
  Window1* w = NewWindow();
  Activate(w);
  // Paste is enabled for the editable month field, and that enabling is left in place when focus
  // moves to the result field.
  QApplication::clipboard()->setText(QStringLiteral("7"));
  Focus(w->MesiPens(1));
  platform::UpdateMenus();
  Item("EditPaste")->trigger();
  ASSERT_EQ(w->MesiPens(1)->Contents(), "7");
  ASSERT_TRUE(Item("EditPaste")->Enabled());
  w->TotaleCtrB(0)->SetContents("1,00");
  w->SetContentsChanged(false);
  QTest::mouseClick(w->TotaleCtrB(0), Qt::LeftButton);
  ASSERT_TRUE(w->TotaleCtrB(0)->hasFocus());

  // Ctrl+V reaches the menu bar's Paste shortcut. On macOS, Qt maps ControlModifier to the Command
  // key.
  QTest::keyClick(w->TotaleCtrB(0), Qt::Key_V, Qt::ControlModifier);

  // Although Paste was still enabled from the month field, the read-only result field keeps "1,00"
  // and nothing is marked.
  EXPECT_EQ(w->TotaleCtrB(0)->Contents(), "1,00");
  EXPECT_FALSE(w->ContentsChanged());
}

// Whatever the enabling says, the editing commands never change a read-only field.
TEST_F(WindowTest, EditingCommandsNeverWriteAResultField) {
  Window1* w = NewWindow();
  Activate(w);
  QApplication::clipboard()->setText(QStringLiteral("7"));
  // Each command is forced enabled before being triggered, so the read-only field itself must
  // refuse the change. The text is reset and fully selected on each pass.
  for (const char* command : {"EditPaste", "EditCut", "EditClear", "EditUndo"}) {
    SCOPED_TRACE(command);
    w->TotaleCtrB(0)->SetContents("1,00");
    Focus(w->TotaleCtrB(0));
    w->TotaleCtrB(0)->selectAll();
    Item(command)->SetEnabled(true);
    Item(command)->trigger();
    EXPECT_EQ(w->TotaleCtrB(0)->Contents(), "1,00");
  }
  // Checked once after all four commands. No pass may have marked the window.
  EXPECT_FALSE(w->ContentsChanged());
}

}  // namespace
}  // namespace quotavia::windowtest
