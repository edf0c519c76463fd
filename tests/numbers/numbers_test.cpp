/*
 * Tests the number text routines: Format writes a double under a pattern as Italian text (comma
 * for decimals, dot between thousands), CDbl reads such text back, Val reads the leading number of
 * a text, and Str writes a 64-bit integer. Parameterised cases pin exact outputs for halves,
 * binary noise, signs, grouping and unreadable input. A sweep of about ninety thousand values
 * checks that CDbl and Format round-trip under every pattern. One test sets the C library's locale
 * from the environment and expects every result to stay the same.
 */
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using numbers::CDbl;
using numbers::Format;
using numbers::Str;
using numbers::Val;

using numbers::pattern::kAmount;
using numbers::pattern::kIncome;
using numbers::pattern::kSigned;
using numbers::pattern::kWhole;
// Alias of kPlain, named for the "0.00" cases below.
constexpr const char* kZero = numbers::pattern::kPlain;

// ---------------------------------------------------------------------------
// Format

struct FormatCase {
  // Serves both as the generated test name and as the printed parameter. It must be unique within
  // the suite and hold only letters, digits and underscores, as gtest requires of parameter names.
  const char* name;
  double value;
  const char* pattern;
  const char* expected;
};

// gtest finds this overload by argument-dependent lookup, so a failing case prints its name rather
// than the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesItalianText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(Format(c.value, c.pattern), c.expected);
}

// The last argument turns each case's name into its test name, e.g.
// Patterns/FormatTest.WritesItalianText/Half_1005. Cases such as 3340.2 * 0.875 are 2922.675 in
// decimal arithmetic, and the double the product yields is expected to round as that half. A value
// truly short of the half, such as 1.00499999, rounds down.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatTest,
    ::testing::Values(
        // "0.00": two decimals, no grouping
        FormatCase{"Zero_Zero", 0.0, kZero, "0,00"},
        FormatCase{"Zero_NegativeZero", -0.0, kZero, "0,00"},
        FormatCase{"Zero_TinyNegative", -0.004, kZero, "0,00"},
        FormatCase{"Zero_NoGrouping", 1234.5, kZero, "1234,50"},
        FormatCase{"Zero_Millions", 1234567.891, kZero, "1234567,89"},
        FormatCase{"Zero_Negative", -12.3, kZero, "-12,30"},
        FormatCase{"Zero_Rate", 22.0, kZero, "22,00"},
        // exact decimal halves round away from zero
        FormatCase{"Half_0125", 0.125, kZero, "0,13"},
        FormatCase{"Half_1005", 1.005, kZero, "1,01"},
        FormatCase{"Half_2675", 2.675, kZero, "2,68"},
        FormatCase{"Half_0285", 0.285, kZero, "0,29"},
        FormatCase{"Half_10075", 10.075, kZero, "10,08"},
        FormatCase{"Half_Negative0125", -0.125, kZero, "-0,13"},
        FormatCase{"Half_Negative1005", -1.005, kZero, "-1,01"},
        FormatCase{"Half_Grouped", 22530.235, kAmount, "22.530,24"},
        FormatCase{"Half_CarriesIntoThousands", 999.995, kAmount, "1.000,00"},
        FormatCase{"Half_CarriesIntoMillions", 999999.995, kAmount, "1.000.000,00"},
        // binary noise around a half is still the half; a real shortfall is not
        FormatCase{"NoiseBelowHalf_1005", std::nextafter(1.005, 0.0), kZero, "1,01"},
        FormatCase{"NoiseBelowHalf_0125", std::nextafter(0.125, 0.0), kZero, "0,13"},
        FormatCase{"NoiseBelowHalf_Product", 3340.2 * 0.875, kAmount, "2.922,68"},
        FormatCase{"NoiseBelowHalf_Rate", 10 * 22.75 / 100, kZero, "2,28"},
        FormatCase{"BelowHalf_1005", 1.00499999, kZero, "1,00"},
        FormatCase{"BelowHalf_Large", 123456789.124999, kAmount, "123.456.789,12"},
        FormatCase{"NoisySum", 0.1 + 0.2, kZero, "0,30"},
        // "###,###.00": grouped by thousands, whole part of zero shown
        FormatCase{"Amount_Zero", 0.0, kAmount, "0,00"},
        FormatCase{"Amount_NegativeZero", -0.0, kAmount, "0,00"},
        FormatCase{"Amount_Half", 0.5, kAmount, "0,50"},
        FormatCase{"Amount_Cents", 0.07, kAmount, "0,07"},
        FormatCase{"Amount_Hundreds", 999.99, kAmount, "999,99"},
        FormatCase{"Amount_Thousand", 1000.0, kAmount, "1.000,00"},
        FormatCase{"Amount_Millions", 1234567.891, kAmount, "1.234.567,89"},
        FormatCase{"Amount_ExactMillions", 123456789.0, kAmount, "123.456.789,00"},
        FormatCase{"Amount_Billions", 12345678901.23, kAmount, "12.345.678.901,23"},
        FormatCase{"Amount_Large", 1e15, kAmount, "1.000.000.000.000.000,00"},
        FormatCase{"Amount_Negative", -1234.56, kAmount, "-1.234,56"},
        FormatCase{"Amount_NegativeMillions", -1234567.0, kAmount, "-1.234.567,00"},
        FormatCase{"Amount_NegativeBelowThousand", -999.5, kAmount, "-999,50"},
        // "###,##0.00": as above
        FormatCase{"Income_Zero", 0.0, kIncome, "0,00"},
        FormatCase{"Income_Half", 0.5, kIncome, "0,50"},
        FormatCase{"Income_Grouped", 1234.5, kIncome, "1.234,50"},
        FormatCase{"Income_NineDigits", 999999999.0, kIncome, "999.999.999,00"},
        // "+###,###.00": always a sign, never "-0,00"
        FormatCase{"Signed_Positive", 1234.56, kSigned, "+1.234,56"},
        FormatCase{"Signed_Negative", -1234.56, kSigned, "-1.234,56"},
        FormatCase{"Signed_Zero", 0.0, kSigned, "+0,00"},
        FormatCase{"Signed_NegativeZero", -0.0, kSigned, "+0,00"},
        FormatCase{"Signed_TinyNegative", -0.004, kSigned, "+0,00"},
        FormatCase{"Signed_TinyPositive", 0.004, kSigned, "+0,00"},
        FormatCase{"Signed_HalfCentUp", 0.005, kSigned, "+0,01"},
        FormatCase{"Signed_HalfCentDown", -0.005, kSigned, "-0,01"},
        FormatCase{"Signed_Small", 0.22, kSigned, "+0,22"},
        FormatCase{"Signed_Millions", 1234567.5, kSigned, "+1.234.567,50"},
        FormatCase{"Signed_NegativeHundreds", -835.05, kSigned, "-835,05"},
        // "#########": whole number, no grouping, no decimals
        FormatCase{"Whole_Digits", 1234567.0, kWhole, "1234567"},
        FormatCase{"Whole_NineDigits", 999999999.0, kWhole, "999999999"},
        FormatCase{"Whole_MoreDigits", 12345678901.0, kWhole, "12345678901"},
        FormatCase{"Whole_HalfUp", 1234567.5, kWhole, "1234568"},
        FormatCase{"Whole_Half", 2.5, kWhole, "3"},
        FormatCase{"Whole_NegativeHalf", -2.5, kWhole, "-3"},
        FormatCase{"Whole_NoiseBelowHalf", std::nextafter(2.5, 0.0), kWhole, "3"},
        FormatCase{"Whole_BelowHalf", 2.4999, kWhole, "2"},
        FormatCase{"Whole_Fraction", 12345.49, kWhole, "12345"},
        FormatCase{"Whole_Negative", -1234.5, kWhole, "-1235"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// CDbl reads back what Format writes.

// The value a text shows: its digits as a whole number of cents (or units).
double Shown(const std::string& text, bool cents) {
  // Keeps only the digits, so "-1.234,56" gives "123456", which becomes 1234.56 after dividing by
  // 100 and -1234.56 once the '-' is seen.
  std::string digits;
  for (char ch : text)
    if (ch >= '0' && ch <= '9') digits += ch;
  // The digit count stays far below 2^53, so the integer is exact. Dividing it by 100.0 then gives
  // the double nearest the decimal value, the same one a literal such as 1234.56 gives, which lets
  // the test compare with ==.
  const double whole = static_cast<double>(std::stoll(digits));
  const double magnitude = cents ? whole / 100.0 : whole;
  // Only '-' negates, so "+0,00" reads as 0.
  return text.find('-') != std::string::npos ? -magnitude : magnitude;
}

std::vector<double> SweepValues() {
  // Fixed values cover both zeros, exact halves and carries such as 999.995 becoming "1.000,00".
  std::vector<double> values = {0.0,         -0.0,         0.005,       -0.005,       0.5,
                                0.995,       999.995,      1000.0,      -999.995,     1234.567,
                                15357.0,     99034.0,      1.005,       -1.005,       2922.675,
                                1234567.891, -1234567.891, 999999999.0, -123456789.01};
  // Steps of 7 from -300000 to 300000 give 85715 inexact products spread over about ±4110, many
  // landing near a cent's half.
  for (int n = -300000; n <= 300000; n += 7) values.push_back(n * 0.0137);
  // Evaluated as (n * 0.537) * n, so values grow quadratically to about 8.6e8, reaching the
  // millions and hundreds of millions groupings. There are 6154 of them.
  for (int n = -40000; n <= 40000; n += 13) values.push_back(n * 0.537 * n);
  return values;
}

TEST(CDbl, ReadsBackEveryFormatOutput) {
  const std::vector<double> values = SweepValues();
  for (const char* pattern : {kZero, kAmount, kIncome, kSigned, kWhole}) {
    SCOPED_TRACE(pattern);
    // Compares contents, not pointers. Only the whole-number pattern reads in units rather than
    // cents.
    const bool cents = std::string(pattern) != kWhole;
    int failures = 0;
    for (double v : values) {
      const std::string text = Format(v, pattern);
      const double back = CDbl(text);
      // Three checks: the read value equals the digits shown, formatting it again reproduces the
      // text, and it lies within half of the last digit of the input. For example, 999.995 gives
      // "1.000,00", which reads as 1000, and |1000 - 999.995| = 0.005 is within 0.005 + 1e-6.
      const bool ok = back == Shown(text, cents) && Format(back, pattern) == text &&
                      std::fabs(back - v) <= (cents ? 0.005 + 1e-6 : 0.5 + 1e-6);
      if (!ok) {
        ADD_FAILURE() << v << " -> \"" << text << "\" -> " << back;
        // The counter is declared per pattern, so each pattern reports at most ten failures.
        if (++failures == 10) break;  // keep the log short
      }
    }
  }
}

struct ReadCase {
  const char* name;
  // A std::string rather than a pointer, so cases can hold 400-character texts built at run time.
  std::string text;
  double expected;
};

// Only the first 20 characters are printed, so the 400-digit cases stay readable in the log.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name << " \"" << c.text.substr(0, 20) << "\"";
}

class CDblTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CDblTest, Reads) {
  const double got = CDbl(GetParam().text);
  // Checked apart from the value: a NaN never compares equal, and this line names the reason for
  // the failure.
  EXPECT_TRUE(std::isfinite(got));
  EXPECT_EQ(got, GetParam().expected);
}

// Grouped text is expected to give the same double as the matching literal. Anything that is not a
// number yields 0, including the words "nan" and "inf" and 400 nines, whose value lies beyond the
// largest double (about 1.8e308).
INSTANTIATE_TEST_SUITE_P(
    Texts, CDblTest,
    ::testing::Values(
        ReadCase{"Grouped", "1.234.567,89", 1234567.89},
        ReadCase{"SignedPlus", "+1.234,56", 1234.56},
        ReadCase{"SignedMinus", "-1.234,56", -1234.56}, ReadCase{"SignedZero", "+0,00", 0.0},
        ReadCase{"Zero", "0,00", 0.0}, ReadCase{"Cents", "0,07", 0.07},
        ReadCase{"NegativeFraction", "-0,50", -0.5},
        ReadCase{"UngroupedDecimals", "1234,5", 1234.5},
        ReadCase{"NegativeUngrouped", "-12,30", -12.3}, ReadCase{"PlainDigits", "12345", 12345.0},
        ReadCase{"NineDigits", "999999999", 999999999.0}, ReadCase{"Empty", "", 0.0},
        ReadCase{"Letters", "abc", 0.0}, ReadCase{"SignOnly", "-", 0.0},
        ReadCase{"CommaOnly", ",", 0.0}, ReadCase{"NanText", "nan", 0.0},
        ReadCase{"InfText", "inf", 0.0}, ReadCase{"FourHundredDigits", std::string(400, '9'), 0.0},
        ReadCase{"FourHundredDigitsNegative", std::string("-").append(400, '9'), 0.0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Val reads the leading number of a month text.

class ValTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ValTest, Reads) {
  const double got = Val(GetParam().text);
  EXPECT_TRUE(std::isfinite(got));
  EXPECT_EQ(got, GetParam().expected);
}

// Val takes '.' as the decimal point and stops at the first character that cannot continue the
// number, so "12,5" gives 12. "1e999" overflows and is expected to give 0. Twenty nines, 1e20 - 1,
// round to 1e20, which a double holds exactly.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValTest,
    ::testing::Values(ReadCase{"Digits", "12", 12.0}, ReadCase{"LeadingZero", "06", 6.0},
                      ReadCase{"Empty", "", 0.0}, ReadCase{"Negative", "-3", -3.0},
                      ReadCase{"Fraction", "2.5", 2.5}, ReadCase{"SmallFraction", "0.4", 0.4},
                      ReadCase{"Letters", "abc", 0.0}, ReadCase{"TrailingLetters", "12abc", 12.0},
                      ReadCase{"CommaEndsTheNumber", "12,5", 12.0},
                      ReadCase{"Overflow", "1e999", 0.0}, ReadCase{"NanText", "nan", 0.0},
                      ReadCase{"InfText", "inf", 0.0}, ReadCase{"NegativeInfText", "-inf", 0.0},
                      ReadCase{"TwentyDigits", "99999999999999999999", 1e20}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// 400 digits are far past the double range in either sign, yet the result must stay finite.
TEST(Val, HugeDigitTextStaysFinite) {
  EXPECT_TRUE(std::isfinite(Val(std::string(400, '9'))));
  EXPECT_TRUE(std::isfinite(Val(std::string("-").append(400, '9'))));
}

// ---------------------------------------------------------------------------
// The desktop's locale (Italian: "," as the C library's decimal point) must
// change nothing. QApplication takes the locale from the environment; so does
// this test, and the suite runs under LANG=C and LANG=it_IT.UTF-8.

TEST(NumberTexts, IgnoreTheProcessLocale) {
  // Passing nullptr only queries the locale. The copy matters because the returned text may be
  // overwritten by the next setlocale call.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // The empty name takes the locale from the environment. Under it_IT.UTF-8 this makes ',' the C
  // library's decimal point for the calls below.
  std::setlocale(LC_ALL, "");
  EXPECT_EQ(CDbl("3.632,15"), 3632.15);
  EXPECT_EQ(CDbl("+6.258,11"), 6258.11);
  EXPECT_EQ(Val("2.5"), 2.5);
  EXPECT_EQ(Val("1e3"), 1000.0);
  EXPECT_EQ(Format(3632.15, kAmount), "3.632,15");
  EXPECT_EQ(Format(2922.675, kAmount), "2.922,68");
  // Restores the earlier locale so later tests run under the same one as before.
  std::setlocale(LC_ALL, before.c_str());
}

// ---------------------------------------------------------------------------
// Str

TEST(Str, WritesPlainDigits) {
  struct Row {
    std::int64_t value;
    const char* expected;
  };
  // The int64 minimum has no positive counterpart in int64, so it checks that the sign and digits
  // come out right at the edge.
  for (const Row& row : {Row{0, "0"}, Row{12, "12"}, Row{-3, "-3"}, Row{1234567, "1234567"},
                         Row{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
                         Row{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}})
    EXPECT_EQ(Str(row.value), row.expected);
}

}  // namespace
