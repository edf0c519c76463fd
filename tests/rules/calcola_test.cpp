/*
 * Tests Calcola, which reads the months and income of two blocks from a MemoryForm, plus its
 * category, seniority flag and year index, and writes every result field as text along with a list
 * of notices. Each test fills a fresh form through Fill or SetBlock, runs Calcola on a built year
 * table, and reads the texts back. ResultFields lists the fields to read, taking single fields
 * only at index 0. The cases cover the shared CalcCases table, a second press, year rows that must
 * stay unchanged, odd month and income texts, and the helpers ToInt32 and mensile.
 */
#include "rules/Calcola.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CalcCases.h"
#include "numbers/Numbers.h"
#include "rules/Checks.h"
#include "rules/TabArt.h"

namespace {

using quotavia::Calcola;
using quotavia::Field;
using quotavia::MemoryForm;

// The table is built once, on the first call, by the static initializer of built. Every later call
// returns the same object, so the tests that use it share one build.
const quotavia::TabArt& Table() {
  static quotavia::TabArt table;
  static const bool built = (table.Build(), true);
  (void)built;
  return table;
}

// Index k in Fill and SetBlock maps through this array: owner months, pensioner months,
// collaborator months, income. The same order holds for c.inputs[i][k].
constexpr Field kInputs[4] = {Field::MesiTit, Field::MesiPens, Field::MesiColl, Field::Reddito};

// Copies the case's flags and year index, then the eight input texts, two blocks by four fields.
void Fill(MemoryForm& form, const CalcCase& c) {
  form.commerciante = c.commerciante;
  form.noAnz = c.noAnz;
  form.noDialog = c.noDialog;
  form.yearIndex = c.yearIndex;
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 4; ++k) form.SetText(kInputs[k], i, c.inputs[i][k]);
}

// The four inputs of one block: owner, pensioner and collaborator months, income.
void SetBlock(MemoryForm& form, int i, const std::string& tit, const std::string& pens,
              const std::string& coll, const std::string& income) {
  // The pointers let the loop pair each argument with kInputs[k] without copying the strings.
  const std::string* texts[4] = {&tit, &pens, &coll, &income};
  for (int k = 0; k < 4; ++k) form.SetText(kInputs[k], i, *texts[k]);
}

// Every result field of both blocks, the single fields once.
std::vector<std::pair<Field, int>> ResultFields() {
  std::vector<std::pair<Field, int>> out;
  // Result fields are every enum value from Contrib up to kFieldCount, so Contrib must be the
  // first result field and all results must follow it in the enum.
  for (int f = static_cast<int>(Field::Contrib); f < quotavia::kFieldCount; ++f) {
    const auto field = static_cast<Field>(f);
    out.emplace_back(field, 0);
    // Single fields exist only at index 0, so they appear once; every other field appears for
    // blocks 0 and 1.
    if (!quotavia::IsSingle(field)) out.emplace_back(field, 1);
  }
  return out;
}

// Keyed by field and block, so two snapshots are equal only when every result text matches.
std::map<std::pair<Field, int>, std::string> Snapshot(const MemoryForm& form) {
  std::map<std::pair<Field, int>, std::string> texts;
  for (const auto& [f, i] : ResultFields()) texts[{f, i}] = form.Text(f, i);
  return texts;
}

std::string Label(Field f, int i) {
  return std::string(quotavia::FieldName(f)) + "(" + std::to_string(i) + ")";
}

// A result text that is a finite number as Format writes it.
void ExpectSane(const MemoryForm& form) {
  for (const auto& [f, i] : ResultFields()) {
    std::string text = form.Text(f, i);
    SCOPED_TRACE(Label(f, i) + " = \"" + text + "\"");
    EXPECT_FALSE(text.empty());
    // Lower-cased so that the nan and inf checks catch any capitalisation.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    // Only signs, digits and the two separators may remain, so a text such as 7.678,50 passes but
    // any letter fails.
    EXPECT_EQ(text.find_first_not_of("+-0123456789.,"), std::string::npos);
  }
}

// ---------------------------------------------------------------------------
// The shared table of cases.

class CalcolaCase : public ::testing::TestWithParam<CalcCase> {};

// Every result field is first set to stale. A field that Calcola leaves unwritten keeps its
// letters and fails ExpectSane's character check.
TEST_P(CalcolaCase, WritesExpectedTextsAndNotices) {
  const CalcCase& c = GetParam();
  MemoryForm form;
  Fill(form, c);
  // Stale texts from an earlier press must all be replaced.
  for (const auto& [f, i] : ResultFields()) form.SetText(f, i, "stale");
  // A case that fails the month checks stops here, before any texts are compared.
  ASSERT_FALSE(quotavia::ControllaErrori(quotavia::MonthsOf(form)).has_value());

  Calcola(Table(), form);

  for (const ExpectedText& e : c.expected)
    EXPECT_EQ(form.Text(e.field, e.index), e.text) << Label(e.field, e.index);
  // Notices are compared whole against the case's list.
  EXPECT_EQ(form.notices, c.notices);
  ExpectSane(form);
}

// A press must not be changed by the outputs of the press before it: two presses on one form must
// give the same texts and notices.
TEST_P(CalcolaCase, SecondPressWritesTheSameTexts) {
  const CalcCase& c = GetParam();
  MemoryForm form;
  Fill(form, c);
  Calcola(Table(), form);
  const auto first = Snapshot(form);
  const auto firstNotices = form.notices;
  // Cleared so that form.notices after the second press holds only what that press added.
  form.notices.clear();

  Calcola(Table(), form);

  EXPECT_EQ(Snapshot(form), first);
  EXPECT_EQ(form.notices, firstNotices);
}

// Each case from CalcCases becomes its own test named by its name field, so names must be unique
// and usable as GoogleTest names.
INSTANTIATE_TEST_SUITE_P(Table, CalcolaCase, ::testing::ValuesIn(CalcCases()),
                         [](const ::testing::TestParamInfo<CalcCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The table of years is read, never written.

TEST(Calcola, TraderCalculationLeavesTheYearRowsUnchanged) {
  // A private table, not the shared one, so any write the calculation makes shows up only here.
  quotavia::TabArt table;
  table.Build();
  std::vector<quotavia::Tabella> before;
  // A copy of every row, from 0 to UBound inclusive, taken before any calculation.
  for (int y = 0; y <= table.UBound(); ++y) before.push_back(table(y));

  // Every year is run as a trader, with and without seniority, with both blocks mixing owner,
  // pensioner and collaborator months.
  for (int y = 0; y <= table.UBound(); ++y) {
    for (bool noAnz : {false, true}) {
      MemoryForm form;
      form.commerciante = true;
      form.noAnz = noAnz;
      form.yearIndex = y;
      SetBlock(form, 0, "8", "", "4", "50000");
      SetBlock(form, 1, "12", "6", "", "120000");
      Calcola(table, form);
    }
  }

  for (int y = 0; y <= table.UBound(); ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    // The whole row is compared with ==, and the F1 and F2 rates must also still be zero.
    EXPECT_TRUE(table(y) == before[y]);
    EXPECT_EQ(table(y).aliquotaF1, 0.0);
    EXPECT_EQ(table(y).aliquotaF2, 0.0);
  }
}

// ---------------------------------------------------------------------------
// Month texts that only a document file can carry.

struct OddMonths {
  const char* name;
  const char* tit;
  const char* pens;
  const char* coll;
  const char* minimale;  // expected Minimale(0) for an artisan in 2013, or nullptr
};

// Makes GoogleTest print a case by its name instead of its bytes.
void PrintTo(const OddMonths& m, std::ostream* os) { *os << m.name; }

class OddMonthTexts : public ::testing::TestWithParam<OddMonths> {};

// Every odd text must pass the checks and give sane numbers for both categories and both seniority
// settings. The expected minimum is compared only for the artisan.
TEST_P(OddMonthTexts, PassTheChecksAndGiveNumbersInEveryField) {
  const OddMonths& m = GetParam();
  for (bool commerciante : {false, true}) {
    for (bool noAnz : {false, true}) {
      SCOPED_TRACE(std::string(commerciante ? "trader" : "artisan") +
                   (noAnz ? ", no seniority" : ""));
      MemoryForm form;
      form.commerciante = commerciante;
      form.noAnz = noAnz;
      SetBlock(form, 0, m.tit, m.pens, m.coll, "50000");
      SetBlock(form, 1, m.tit, m.pens, m.coll, "1000");
      ASSERT_FALSE(quotavia::ControllaErrori(quotavia::MonthsOf(form)).has_value());

      Calcola(Table(), form);

      ExpectSane(form);
      if (m.minimale != nullptr && !commerciante) {
        EXPECT_EQ(form.Text(Field::Minimale, 0), m.minimale);
      }
    }
  }
}

// The expected minima are 15357 / 12 times whole months. 6.5 and 6.99 give 6 months and 7.678,50.
// 5.5 plus 5.5 give 5 + 5 = 10 months and 12.797,50. 11.5 plus 0.5 give 11 + 0 months and
// 14.077,25. 12abc reads as 12, the full 15.357,00.
INSTANTIATE_TEST_SUITE_P(
    Calcola, OddMonthTexts,
    ::testing::Values(OddMonths{"HalfRoundsDown", "6.5", "", "", "7.678,50"},  // 6 months
                      OddMonths{"JustBelowAWholeRoundsDown", "6.99", "", "", "7.678,50"},
                      OddMonths{"FractionsInBothKinds", "5.5", "", "5.5",
                                "12.797,50"},  // 10 months
                      OddMonths{"FractionsSummingToAYear", "11.5", "", "0.5", "14.077,25"},  // 11
                      OddMonths{"FractionRoundingToNoMonths", "0.4", "0.4", "", "0,00"},
                      OddMonths{"NegativeOwnerAndPensioner", "-3", "-3", "", "-3.839,25"},
                      OddMonths{"NegativeAndPositiveSummingToZero", "-6", "-6", "6", "0,00"},
                      OddMonths{"NotANumber", "abc", "", "", "0,00"},
                      OddMonths{"TrailingText", "12abc", "", "", "15.357,00"},
                      OddMonths{"Overflowing", "1e999", "", "", "0,00"},
                      OddMonths{"NanText", "nan", "nan", "nan", "0,00"},
                      OddMonths{"HugeNegativeEverywhere", "-99999999999999999999",
                                "-99999999999999999999", "-99999999999999999999", nullptr}),
    [](const ::testing::TestParamInfo<OddMonths>& info) { return std::string(info.param.name); });

// Owner and collaborator months that add up to nothing have no weights: the
// owner rates of the category apply.
TEST(Calcola, MonthsSummingToZeroFallBackToTheOwnerRates) {
  struct Row {
    const char* name;
    bool commerciante;
    const char* ctrSeconda;
    const char* aliqSeconda;
  };
  // With noAnz set, block 0 has -6 owner and 6 collaborator months, so the weights sum to zero.
  // The second band then takes all 1000 at the owner rate: 1000 x 22.75 / 100 = 227,50 for the
  // artisan, and at 22.75 + 0.09 = 22.84, 228,40 for the trader. The minimum contribution is 6 x
  // (239.95 - 278.35) = -230,40 for the artisan.
  for (const Row& row :
       {Row{"artisan", false, "227,50", "22,75"}, Row{"trader", true, "228,40", "22,84"}}) {
    SCOPED_TRACE(row.name);
    MemoryForm form;
    form.commerciante = row.commerciante;
    form.noAnz = true;
    SetBlock(form, 0, "-6", "-6", "6", "1000");
    SetBlock(form, 1, "12", "", "", "50000");

    Calcola(Table(), form);

    EXPECT_EQ(form.Text(Field::Minimale, 0), "0,00");
    EXPECT_EQ(form.Text(Field::CtrMinimale, 0), "-230,40");  // 6 x (collaborator - owner)
    EXPECT_EQ(form.Text(Field::CtrMat, 0), "0,00");
    EXPECT_EQ(form.Text(Field::RedPrima, 0), "0,00");
    EXPECT_EQ(form.Text(Field::CtrPrima, 0), "0,00");
    EXPECT_EQ(form.Text(Field::RedSeconda, 0), "1.000,00");
    EXPECT_EQ(form.Text(Field::CtrSeconda, 0), row.ctrSeconda);
    EXPECT_EQ(form.Text(Field::AliqSeconda, 0), row.aliqSeconda);
    EXPECT_TRUE(form.notices.empty());
  }
}

TEST(Calcola, OddIncomeTextsReadAsNumbersOrZero) {
  struct Row {
    const char* name;
    const char* reddito;
    const char* redPrima;
    std::size_t notices;
  };
  // Text, negative and oversized incomes each put nothing in the first band and raise one notice.
  // The grouped 16.357,00 is read with its separators, so the 1000 above the 15357 minimum lands
  // in the first band.
  for (const Row& row : {Row{"text", "abc", "0,00", 1}, Row{"negative", "-5000", "0,00", 1},
                         Row{"four hundred digits", nullptr, "0,00", 1},
                         Row{"grouped as shown", "16.357,00", "1.000,00", 0}}) {
    SCOPED_TRACE(row.name);
    // Row four carries nullptr to select 400 nines, built here.
    const std::string reddito = row.reddito ? row.reddito : std::string(400, '9');
    MemoryForm form;
    SetBlock(form, 0, "12", "", "", reddito);
    SetBlock(form, 1, "12", "", "", "20000");

    Calcola(Table(), form);

    EXPECT_EQ(form.Text(Field::RedPrima, 0), row.redPrima);
    EXPECT_EQ(form.notices.size(), row.notices);
    ExpectSane(form);
  }
}

// ---------------------------------------------------------------------------
// Helpers of the calculation.

TEST(ToInt32, IsDefinedForEveryDouble) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Row {
    const char* name;
    double value;
    std::int32_t expected;
  };
  // The rows fix rounding toward minus infinity: 2.5 gives 2, -2.5 gives -3 and -0.4 gives -1. NaN
  // gives 0, and values beyond the int32 range, infinities included, clamp to its ends.
  const Row rows[] = {
      {"whole", 12.0, 12},
      {"zero", 0.0, 0},
      {"negative zero", -0.0, 0},
      {"half rounds down", 2.5, 2},
      {"just below a whole", 11.999999999, 11},
      {"negative half rounds down", -2.5, -3},
      {"largest double below one half", 0.49999999999999994, 0},
      {"small negative", -0.4, -1},
      {"negative fraction", -6.5, -7},
      {"nan", std::nan(""), 0},
      {"huge", 1e300, kMax},
      {"huge negative", -1e300, kMin},
      {"infinity", std::numeric_limits<double>::infinity(), kMax},
      {"negative infinity", -std::numeric_limits<double>::infinity(), kMin},
      {"at the top", 2147483647.0, kMax},
      {"rounds past the top", 2147483647.5, kMax},
      {"at the bottom", -2147483648.0, kMin},
      {"rounds past the bottom", -2147483648.5, kMin},
  };
  for (const Row& row : rows) EXPECT_EQ(quotavia::ToInt32(row.value), row.expected) << row.name;
}

TEST(Mensile, DividesByTwelveBeforeMultiplying) {
  // 45530 x 7 / 12 and 45530 / 12 x 7 differ in the last bit.
  EXPECT_EQ(quotavia::mensile(45530, 7), 45530.0 / 12.0 * 7.0);
  // The NE checks show that the order changes the result for these inputs, so the EQ checks cannot
  // pass under the other order.
  EXPECT_NE(quotavia::mensile(45530, 7), 45530.0 * 7.0 / 12.0);
  EXPECT_EQ(quotavia::mensile(12590, 5), 12590.0 / 12.0 * 5.0);
  EXPECT_NE(quotavia::mensile(12590, 5), 12590.0 * 5.0 / 12.0);
}

// Months are not clamped: 0 gives 0, and -3 gives 15357 / 12 x -3 = -3839.25.
TEST(Mensile, ProRatesWholeYearsAndNothing) {
  EXPECT_EQ(quotavia::mensile(15357, 12), 15357.0);
  EXPECT_EQ(quotavia::mensile(15357, 6), 7678.5);
  EXPECT_EQ(quotavia::mensile(15357, 0), 0.0);
  EXPECT_EQ(quotavia::mensile(15357, -3), -3839.25);
}

}  // namespace
