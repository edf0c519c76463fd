// Band contributions checked against exact rational arithmetic: every
// whole-euro income in the two bands, every year, both categories, a few
// month mixes. Where the exact amount is a half cent the window must show it
// rounded up; binary noise from the doubles may never decide it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include "numbers/Numbers.h"
#include "rules/Calcola.h"
#include "rules/TabArt.h"

namespace {

using quotavia::Field;
using quotavia::MemoryForm;
using Int = __int128;

struct Months {
  int owner, pensioner, collaborator;
};

constexpr Months kMixes[] = {{12, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 4},
                             {2, 0, 6},  {5, 0, 7}, {7, 1, 0}, {12, 6, 0}};

// The exact amount num/den cents, rounded half up (num, den > 0).
struct Cents {
  Int num, den;
  bool IsHalf() const { return (2 * num) % den == 0 && ((2 * num) / den) % 2 == 1; }
  std::int64_t Rounded() const { return static_cast<std::int64_t>((2 * num + den) / (2 * den)); }
};

// A pensioner month counts at half: the rounded cents times (2o - p) / 2o.
Cents Reduced(std::int64_t cents, const Months& m) {
  return {Int(cents) * (2 * m.owner - m.pensioner), Int(2 * m.owner)};
}

std::string Text(std::int64_t cents) {
  return numbers::Format(cents / 100.0, numbers::pattern::kAmount);
}

std::int64_t Hundredths(double v) { return std::llround(v * 100.0); }

struct Sweep {
  int halves = 0;
  int failures = 0;
};

// Runs the calculation for one income and compares `field` of block 0.
void Check(const quotavia::TabArt& table, int year, bool trader, bool noAnz, const Months& m,
           std::int64_t income, Field field, std::int64_t expected, Sweep& sweep) {
  MemoryForm form;
  form.yearIndex = year;
  form.commerciante = trader;
  form.noAnz = noAnz;
  form.noDialog = true;
  form.SetText(Field::MesiTit, 0, std::to_string(m.owner));
  form.SetText(Field::MesiPens, 0, m.pensioner ? std::to_string(m.pensioner) : "");
  form.SetText(Field::MesiColl, 0, std::to_string(m.collaborator));
  form.SetText(Field::Reddito, 0, std::to_string(income));
  quotavia::Calcola(table, form);
  const std::string shown = form.Text(field, 0);
  if (shown != Text(expected) && ++sweep.failures <= 10) {
    ADD_FAILURE() << "year " << 2003 + year << (trader ? " trader" : " artisan")
                  << (noAnz ? " no seniority" : "") << ", months " << m.owner << "/" << m.pensioner
                  << "/" << m.collaborator << ", income " << income << ": "
                  << quotavia::FieldName(field) << " shows " << shown << ", exact "
                  << Text(expected);
  }
}

// One test per year and category, so that ctest runs them side by side.
class HalfCents : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(HalfCents, BandContributionsMatchExactArithmetic) {
  const auto [year, trader] = GetParam();
  quotavia::TabArt table;
  table.Build();
  Sweep sweep;
  const quotavia::Tabella& row = table(year);
  for (bool noAnz : {false, true}) {
    for (const Months& m : kMixes) {
      const int w = m.owner + m.collaborator;
      const std::int64_t add = trader ? Hundredths(row.aliquotaC) : 0;
      // weighted rates, in hundredths of a point times the months worked
      const std::int64_t r1 = (Hundredths(row.aliquota1) + add) * m.owner +
                              (Hundredths(row.aliquota1) + add - 300) * m.collaborator;
      const std::int64_t r2 = (Hundredths(row.aliquota2) + add) * m.owner +
                              (Hundredths(row.aliquota2) + add - 300) * m.collaborator;
      // pro-rated amounts, in twelfths of a euro
      const std::int64_t min12 = std::llround(row.minimale) * w;
      const std::int64_t first12 = std::llround(row.primafascia) * w;
      const std::int64_t ceil12 =
          noAnz ? std::llround(row.massimale2) * 12 : std::llround(row.massimale) * w;
      // (income - threshold) * rate / 100 in cents: num / (1200 w)
      auto band = [&](std::int64_t income12, std::int64_t threshold12, std::int64_t r) {
        return Cents{Int(income12 - threshold12) * r, Int(1200) * w};
      };
      for (std::int64_t income = min12 / 12 + 1; income * 12 <= ceil12; ++income) {
        const std::int64_t i12 = income * 12;
        if (i12 <= min12) continue;
        const bool inFirst = i12 <= first12;
        const Cents c = inFirst ? band(i12, min12, r1) : band(i12, first12, r2);
        const Field field = inFirst ? Field::CtrPrima : Field::CtrSeconda;
        Cents shown = c;
        bool half = c.IsHalf();
        if (m.pensioner > 0) {
          shown = Reduced(c.Rounded(), m);
          half = half || shown.IsHalf();
        }
        // about two million halves over all years: every fifth is worked out
        if (!half || sweep.halves++ % 5 != 0) continue;
        Check(table, year, trader, noAnz, m, income, field, shown.Rounded(), sweep);
      }
    }
  }
  EXPECT_EQ(sweep.failures, 0) << "of " << sweep.halves << " exact halves";
  EXPECT_GT(sweep.halves, 0);
}

INSTANTIATE_TEST_SUITE_P(Years, HalfCents,
                         ::testing::Combine(::testing::Range(0, 11), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<HalfCents::ParamType>& info) {
                           return std::to_string(2003 + std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_Trader" : "_Artisan");
                         });

}  // namespace
