/*
 * Tests TabArt, the table of yearly rows that Build fills, and Tabella, one row of amounts and
 * rates. A default Tabella holds only zeros. A built table spans index 0 to UBound for 2003 to
 * 2013, and chosen rows are compared field by field with known values. Further tests check what
 * must hold in every year: shared constants, a second rate one point above the first, and whole,
 * increasing income thresholds.
 */
#include "rules/TabArt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rules/Tabella.h"

namespace {

using quotavia::TabArt;
using quotavia::Tabella;

// The fixture builds a fresh table in SetUp, so each test reads its own built copy.
class TabArtTest : public ::testing::Test {
 protected:
  void SetUp() override { table.Build(); }
  TabArt table;
};

TEST(Tabella, StartsAtZero) {
  const Tabella t;
  for (double v :
       {t.minimale, t.primafascia, t.massimale, t.massimale2, t.aliquota1, t.aliquota2, t.aliquotaC,
        t.aliquotaF1, t.aliquotaF2, t.ctrmin, t.ctrminC, t.ctrmat, t.ctrmincoll, t.ctrmincollC})
    EXPECT_EQ(v, 0.0);
}

// IsBuilt is false before Build and true after it. UBound is the last valid index, so 11 rows from
// kFirstYear end at 2003 + 10 = 2013.
TEST(TabArtBuild, HoldsElevenYearsFrom2003) {
  TabArt table;
  EXPECT_FALSE(table.IsBuilt());
  table.Build();
  EXPECT_TRUE(table.IsBuilt());
  EXPECT_EQ(table.UBound(), 10);
  EXPECT_EQ(TabArt::kFirstYear + table.UBound(), 2013);
}

// Full rows, every field, with the values the year table gives.
struct YearRow {
  const char* name;
  int index;
  Tabella expected;
};

void PrintTo(const YearRow& r, std::ostream* os) { *os << r.name; }

// Takes both the fixture and the parameter interface, so the row tests get a built table.
class TabArtRows : public TabArtTest, public ::testing::WithParamInterface<YearRow> {};

TEST_P(TabArtRows, MatchesTheYearTable) {
  const Tabella& e = GetParam().expected;
  const Tabella& r = table(GetParam().index);
  EXPECT_EQ(r.minimale, e.minimale);
  EXPECT_EQ(r.primafascia, e.primafascia);
  EXPECT_EQ(r.massimale, e.massimale);
  EXPECT_EQ(r.massimale2, e.massimale2);
  EXPECT_EQ(r.aliquota1, e.aliquota1);
  EXPECT_EQ(r.aliquota2, e.aliquota2);
  EXPECT_EQ(r.aliquotaC, e.aliquotaC);
  // F1 and F2 must be zero in every row, so they are not part of a YearRow's data.
  EXPECT_EQ(r.aliquotaF1, 0.0);
  EXPECT_EQ(r.aliquotaF2, 0.0);
  EXPECT_EQ(r.ctrmin, e.ctrmin);
  EXPECT_EQ(r.ctrminC, e.ctrminC);
  EXPECT_EQ(r.ctrmat, e.ctrmat);
  EXPECT_EQ(r.ctrmincoll, e.ctrmincoll);
  EXPECT_EQ(r.ctrmincollC, e.ctrmincollC);
}

// Builds a full row from twelve values and puts 0 for aliquotaF1 and aliquotaF2 between aliquotaC
// and ctrmin. The brace list follows Tabella's field order.
Tabella Row(double minimale, double primafascia, double massimale, double massimale2,
            double aliquota1, double aliquota2, double aliquotaC, double ctrmin, double ctrminC,
            double ctrmat, double ctrmincoll, double ctrmincollC) {
  return {minimale, primafascia, massimale, massimale2, aliquota1, aliquota2,  aliquotaC,
          0,        0,           ctrmin,    ctrminC,    ctrmat,    ctrmincoll, ctrmincollC};
}

// Indices count years after kFirstYear: 2006 is index 3 and 2013 is index 10.
INSTANTIATE_TEST_SUITE_P(
    Years, TabArtRows,
    ::testing::Values(YearRow{"Y2003", 0,
                              Row(12590, 36959, 61598, 80391, 16.8, 17.8, 0.39, 176.26, 180.35,
                                  0.62, 144.79, 148.88)},
                      YearRow{"Y2006", 3,
                              Row(13345, 39297, 65495, 85478, 17.4, 18.4, 0.39, 193.50, 197.84,
                                  0.62, 160.14, 164.48)},
                      YearRow{"Y2007", 4,
                              Row(13598, 40083, 66805, 87187, 19.5, 20.5, 0.09, 220.97, 221.98,
                                  0.62, 186.97, 187.99)},
                      YearRow{"Y2011", 8,
                              Row(14552, 43042, 71737, 93622, 20, 21, 0.09, 242.53, 243.62, 0.62,
                                  206.15, 207.24)},
                      YearRow{"Y2012", 9,
                              Row(14930, 44204, 73673, 96149, 21.3, 22.3, 0.09, 265.01, 266.13,
                                  0.62, 227.68, 228.80)},
                      YearRow{"Y2013", 10,
                              Row(15357, 45530, 75883, 99034, 21.75, 22.75, 0.09, 278.35, 279.50,
                                  0.62, 239.95, 241.10)}),
    [](const ::testing::TestParamInfo<YearRow>& info) { return std::string(info.param.name); });

TEST_F(TabArtTest, SharedValuesAcrossTheYears) {
  for (int i = 0; i <= table.UBound(); ++i) {
    SCOPED_TRACE("year " + std::to_string(TabArt::kFirstYear + i));
    const Tabella& r = table(i);
    EXPECT_EQ(r.aliquotaF1, 0.0);
    EXPECT_EQ(r.aliquotaF2, 0.0);
    EXPECT_EQ(r.ctrmat, 0.62);
    // The trader addition is 0.39 up to 2006 and 0.09 from 2007.
    EXPECT_EQ(r.aliquotaC, TabArt::kFirstYear + i <= 2006 ? 0.39 : 0.09);
    // Within a few units of the last place, since 16.8 + 1.0 need not equal a stored 17.8 exactly.
    EXPECT_DOUBLE_EQ(r.aliquota2, r.aliquota1 + 1.0);
  }
}

TEST_F(TabArtTest, From2008To2011OnlyTheAmountsChange) {
  // Indices 5 to 8 are 2008 to 2011. The minimum is compared only from 2009, against the year
  // before.
  for (int i = 5; i <= 8; ++i) {
    SCOPED_TRACE("year " + std::to_string(TabArt::kFirstYear + i));
    EXPECT_EQ(table(i).aliquota1, 20.0);
    EXPECT_EQ(table(i).aliquota2, 21.0);
    if (i > 5) {
      EXPECT_GT(table(i).minimale, table(i - 1).minimale);
    }
  }
}

TEST_F(TabArtTest, AnnualAmountsAreWholeEurosAndOrdered) {
  for (int i = 0; i <= table.UBound(); ++i) {
    SCOPED_TRACE("year " + std::to_string(TabArt::kFirstYear + i));
    const Tabella& r = table(i);
    for (double v : {r.minimale, r.primafascia, r.massimale, r.massimale2})
      EXPECT_EQ(v, static_cast<double>(static_cast<long long>(v)));
    EXPECT_LT(r.minimale, r.primafascia);
    EXPECT_LT(r.primafascia, r.massimale);
    EXPECT_LT(r.massimale, r.massimale2);
  }
}

}  // namespace
