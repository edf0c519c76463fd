// "Calcola" on a real calculation window: every case of the shared table of
// calculations, the month checks, repeated presses, Return, and the changed
// flag.
#include <gtest/gtest.h>

#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "numbers/Numbers.h"
#include "rules/Calcola.h"
#include "tests/rules/CalcCases.h"
#include "window/Window1.h"

namespace quotavia::windowtest {
namespace {

using platform::TextField;

const char* const kInputNames[4] = {"MesiTit", "MesiPens", "MesiColl", "Reddito"};

const QString kRule1 = QStringLiteral("I mesi da pensionato sono superiori ai mesi da titolare");
const QString kRule2 = QString::fromUtf8("È stato indicato un valore di mesi superiore a 12");
const QString kRule3 = QStringLiteral("La somma dei mesi tra titolare e collaboratore supera 12");
const QString kRule4 = QString::fromUtf8(
    "Sono presenti sia mesi da pensionato ultra 65enne che da collaboratore di età inferiore a 21 "
    "anni");

// The texts of all 33 result fields.
std::map<std::string, QString> Results(const Window1& w) {
  std::map<std::string, QString> texts;
  for (const FieldRef& f : ResultFields()) texts[f.Label()] = FieldOf(w, f)->Contents();
  return texts;
}

TextField* FieldFor(const Window1& w, Field f, int index) {
  return w.FindControl<TextField>(QLatin1String(FieldName(f)), IsSingle(f) ? -1 : index);
}

// Sets the inputs of a case through the window's controls, as code would.
void Fill(Window1& w, const CalcCase& c) {
  if (c.commerciante) {
    w.rbComm()->SetValue(true);
  } else {
    w.rbArt()->SetValue(true);
  }
  w.cbNoAnz()->SetValue(c.noAnz);
  w.pmAnno()->SetListIndex(c.yearIndex);
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 4; ++k) {
      w.FindControl<TextField>(QString::fromLatin1(kInputNames[k]), i)
          ->SetContents(QString::fromUtf8(c.inputs[i][k]));
    }
  }
}

QStringList Notices(const CalcCase& c) {
  QStringList out;
  for (const std::string& n : c.notices) out << QString::fromStdString(n);
  return out;
}

void ExpectTexts(const Window1& w, const CalcCase& c) {
  for (const ExpectedText& e : c.expected) {
    TextField* field = FieldFor(w, e.field, e.index);
    ASSERT_NE(field, nullptr) << FieldName(e.field);
    EXPECT_EQ(field->Contents(), QString::fromUtf8(e.text))
        << FieldName(e.field) << "(" << e.index << ")";
  }
}

const CalcCase& CaseNamed(const char* name) {
  for (const CalcCase& c : CalcCases()) {
    if (std::string(c.name) == name) return c;
  }
  ADD_FAILURE() << "no case " << name;
  return CalcCases().front();
}

// ---------------------------------------------------------------------------
// The shared table of calculations, on the window.

class CalcCaseOnWindow : public WindowTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(CalcCaseOnWindow, ShowsEveryExpectedTextAndNotice) {
  const CalcCase& c = GetParam();
  Window1* w = NewWindow();
  Fill(*w, c);
  ASSERT_EQ(w->rbArt()->Value(), !c.commerciante);
  ASSERT_EQ(w->pmAnno()->List(w->pmAnno()->ListIndex()).toInt(), 2003 + c.yearIndex);
  w->noDialog = c.noDialog;
  // What an earlier calculation left on show is all replaced.
  for (const FieldRef& f : ResultFields()) FieldOf(*w, f)->SetContents("9.999,99");
  w->SetContentsChanged(false);

  w->pbCalcola()->Push();

  ExpectTexts(*w, c);
  EXPECT_EQ(dialogs_->Messages(), Notices(c));
  for (const auto& [name, text] : Results(*w)) EXPECT_NE(text, "9.999,99") << name;
  EXPECT_FALSE(w->ContentsChanged());
  EXPECT_EQ(w->noDialog, c.noDialog);

  // A second press writes the same texts and shows the same notices again.
  const auto first = Results(*w);
  dialogs_->Clear();
  w->pbCalcola()->Push();
  EXPECT_EQ(Results(*w), first);
  EXPECT_EQ(dialogs_->Messages(), Notices(c));
}

// The cases a window can hold: it rounds incomes to the euro, so cases with
// cents in an income are the calculation's alone.
std::vector<CalcCase> WholeEuroCases() {
  std::vector<CalcCase> cases;
  for (const CalcCase& c : CalcCases()) {
    bool whole = true;
    for (const auto& block : c.inputs) {
      const double income = numbers::AmountValue(block[3]);
      whole = whole && income == numbers::RoundToUnit(income);
    }
    if (whole) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, CalcCaseOnWindow, ::testing::ValuesIn(WholeEuroCases()),
                         [](const ::testing::TestParamInfo<CalcCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The month checks, read from the fields of the right block.

struct MonthCheck {
  const char* name;
  const char* months[2][3];  // per block: MesiTit, MesiPens, MesiColl
  const QString* message;
};
void PrintTo(const MonthCheck& m, std::ostream* os) { *os << m.name; }

class MonthCheckOnWindow : public WindowTest, public ::testing::WithParamInterface<MonthCheck> {};

TEST_P(MonthCheckOnWindow, ShowsOneMessageAndLeavesTheResults) {
  const MonthCheck& m = GetParam();
  Window1* w = NewWindow();
  Fill(*w, CaseNamed("CommMixedMonths"));
  w->pbCalcola()->Push();
  const auto before = Results(*w);
  ASSERT_EQ(before.at("SingAcc"), "3.632,15");
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 3; ++k) {
      w->FindControl<TextField>(QString::fromLatin1(kInputNames[k]), i)
          ->SetContents(m.months[i][k]);
    }
  }
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed window" : "unchanged window");
    dialogs_->Clear();
    w->SetContentsChanged(changed);

    w->pbCalcola()->Push();

    EXPECT_EQ(dialogs_->Messages(), QStringList{*m.message});
    EXPECT_EQ(Results(*w), before);
    EXPECT_EQ(w->ContentsChanged(), changed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MonthCheckOnWindow,
    ::testing::Values(
        MonthCheck{"PensionerWithoutOwnerUpper", {{"", "1", ""}, {"12", "", ""}}, &kRule1},
        MonthCheck{"PensionerAboveOwnerLower", {{"12", "", ""}, {"3", "4", ""}}, &kRule1},
        MonthCheck{"OwnerAndPensionerThirteen", {{"13", "13", ""}, {"12", "", ""}}, &kRule2},
        MonthCheck{"CollaboratorThirteenLower", {{"12", "", ""}, {"", "", "13"}}, &kRule2},
        MonthCheck{"SumAboveTwelveUpper", {{"7", "", "6"}, {"12", "", ""}}, &kRule3},
        MonthCheck{"SumBeforeBothKindsLower", {{"12", "", ""}, {"12", "1", "1"}}, &kRule3},
        MonthCheck{"PensionerAndCollaboratorUpper", {{"5", "1", "1"}, {"12", "", ""}}, &kRule4},
        MonthCheck{"PensionerAndCollaboratorLower", {{"12", "", ""}, {"5", "1", "1"}}, &kRule4},
        MonthCheck{"UpperBlockDecides", {{"13", "", ""}, {"5", "6", ""}}, &kRule2}),
    [](const ::testing::TestParamInfo<MonthCheck>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The default button and the changed flag.

struct ReturnKey {
  const char* name;
  const char* field;
  int index;
  Qt::Key key;
};
void PrintTo(const ReturnKey& r, std::ostream* os) { *os << r.name; }

class ReturnPushesCalcola : public WindowTest, public ::testing::WithParamInterface<ReturnKey> {};

// The user types a case's inputs and presses Return: the results of "Calcola" appear.
TEST_P(ReturnPushesCalcola, WithTypedInputs) {
  const ReturnKey& r = GetParam();
  const CalcCase& c = CaseNamed("CommMixedMonths");
  Window1* w = NewWindow();
  Activate(w);
  QTest::mouseClick(w->rbComm(), Qt::LeftButton, {}, QPoint(8, w->rbComm()->height() / 2));
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 4; ++k) {
      auto* field = w->FindControl<TextField>(QString::fromLatin1(kInputNames[k]), i);
      Focus(field);
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, QString::fromUtf8(c.inputs[i][k]));
    }
  }
  TextField* field = w->FindControl<TextField>(QString::fromLatin1(r.field), r.index);
  Focus(field);
  ASSERT_EQ(w->CongEcced()->Contents(), "");

  QTest::keyClick(field, r.key);

  ExpectTexts(*w, c);
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
  EXPECT_TRUE(field->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ReturnPushesCalcola,
    ::testing::Values(ReturnKey{"ReturnInOwnerMonths", "MesiTit", 0, Qt::Key_Return},
                      ReturnKey{"ReturnInCollaboratorMonthsLower", "MesiColl", 1, Qt::Key_Return},
                      ReturnKey{"EnterInPensionerMonths", "MesiPens", 1, Qt::Key_Enter},
                      ReturnKey{"ReturnInIncome", "Reddito", 1, Qt::Key_Return},
                      ReturnKey{"ReturnInPersonalData", "DatiAnag", -1, Qt::Key_Return},
                      ReturnKey{"ReturnInResultField", "SingAcc", -1, Qt::Key_Return}),
    [](const ::testing::TestParamInfo<ReturnKey>& info) { return std::string(info.param.name); });

// Return pushes "Calcola" once, wherever the focus is. A new window has no
// income, so one press shows the notice of each block.
class ReturnPushesOnce : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReturnPushesOnce, FromTheFocusedControl) {
  Window1* w = NewWindow();
  Activate(w);
  QWidget* control = w->FindControl(QString::fromLatin1(GetParam()),
                                    std::string(GetParam()) == "MesiPens" ? 1 : -1);
  ASSERT_NE(control, nullptr);
  Focus(control);
  QTest::keyClick(control, Qt::Key_Return);
  EXPECT_EQ(dialogs_->Messages().size(), 2);
  EXPECT_EQ(w->Minimale(1)->Contents(), "15.357,00");
}

INSTANTIATE_TEST_SUITE_P(Controls, ReturnPushesOnce,
                         ::testing::Values("pbCalcola", "pmAnno", "cbNoAnz", "rbArt", "MesiPens",
                                           "CongMin"));

// Return with months that fail the checks: one message, nothing calculated.
TEST_F(WindowTest, ReturnWithWrongMonthsShowsTheMessageOnly) {
  Window1* w = NewWindow();
  Activate(w);
  Focus(w->MesiColl(0));
  QTest::keyClicks(w->MesiColl(0), "1");  // 12 + 1 months
  QTest::keyClick(w->MesiColl(0), Qt::Key_Return);
  EXPECT_EQ(dialogs_->Messages(), QStringList{kRule3});
  EXPECT_EQ(w->Minimale(0)->Contents(), "");
}

// Calculating marks nothing: a changed window stays changed, an unchanged one unchanged.
TEST_F(WindowTest, CalcolaLeavesTheChangedFlag) {
  Window1* w = NewWindow();
  Fill(*w, CaseNamed("ArtMassimaleThenOneAbove"));
  for (bool changed : {false, true, false}) {
    w->SetContentsChanged(changed);
    w->pbCalcola()->Push();
    EXPECT_EQ(w->ContentsChanged(), changed);
  }
  // Also when the button is clicked.
  w->SetContentsChanged(false);
  QTest::mouseClick(w->pbCalcola(), Qt::LeftButton);
  EXPECT_FALSE(w->ContentsChanged());
  EXPECT_EQ(w->TotaleCtrG(1)->Contents(), "16.815,58");
}

// A new window, as built, calculates at once: 12 months, no income, 2013.
TEST_F(WindowTest, CalcolaOnANewWindow) {
  Window1* w = NewWindow();
  w->pbCalcola()->Push();
  EXPECT_EQ(w->Minimale(0)->Contents(), "15.357,00");
  EXPECT_EQ(w->TotaleCtrG(1)->Contents(), "3.347,64");
  EXPECT_EQ(w->CongMin()->Contents(), "+0,00");
  EXPECT_EQ(dialogs_->Messages().size(), 2);
  EXPECT_FALSE(w->ContentsChanged());
}

// One window's calculation shows in that window only.
TEST_F(WindowTest, CalcolaWritesItsOwnWindow) {
  Window1* a = NewWindow();
  Window1* b = NewWindow();
  Fill(*a, CaseNamed("Comm2003"));
  a->pbCalcola()->Push();
  EXPECT_EQ(a->CongEcced()->Contents(), "+3.928,67");
  for (const auto& [name, text] : Results(*b)) EXPECT_EQ(text, "") << name;
}

}  // namespace
}  // namespace quotavia::windowtest
