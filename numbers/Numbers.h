#pragma once

// Number texts, Italian conventions whatever the machine's locale:
// "1.234,56", "0,50", "+1.234,56", "-12,30". No Qt here.

#include <cstdint>
#include <string>
#include <string_view>

namespace numbers {

// The patterns Format knows.
namespace pattern {
inline constexpr const char* kPlain = "0.00";          // rates, bands that do not apply
inline constexpr const char* kAmount = "###,###.00";   // amounts, grouped
inline constexpr const char* kIncome = "###,##0.00";   // the income field's display
inline constexpr const char* kSigned = "+###,###.00";  // balancing amounts, always signed
inline constexpr const char* kWhole = "#########";     // whole number, no grouping
}  // namespace pattern

// Leading number of a text in plain notation ("12", "-3", "2.5"); an empty
// or non-numeric text reads as 0. Never NaN or infinity.
double Val(std::string_view text);

// A number as Format writes it or as a user types it: optional sign, "."
// grouping, "," decimals. Empty or non-numeric reads as 0. Never NaN or
// infinity.
double CDbl(std::string_view text);

// What CDbl makes of text beyond its value: how many significant digits the
// number it reads has (leading zeros of the whole part left out), and
// whether an exponent ("e5", "E-3") follows that number, which CDbl does not
// read ("1e5" reads as 1).
struct CDblReading {
  int significant = 0;
  bool exponentAfter = false;
};
CDblReading ReadCDbl(std::string_view text);

// An amount as a user enters it: digits with "." before each group of three,
// then maybe a decimal mark, "," or a "." before one or two final digits,
// with at most two digits after it ("35.000", "35000,5", "35000.50"). True
// when text is one with at most maxWhole digits before the mark, also once
// rounded to the unit. A trailing "." may still become either mark.
bool IsAmountEntry(std::string_view text, int maxWhole);

// The value of an amount as entered (as above, any number of digits) or as
// Format writes it; any other text reads as CDbl reads it.
double AmountValue(std::string_view text);

// value rounded to a whole number, exact halves away from zero, as Format
// rounds ("#########").
double RoundToUnit(double value);

// Renders value with one of the patterns "0.00", "###,###.00",
// "###,##0.00", "+###,###.00" or "#########" (whole number, no grouping).
// Exact decimal halves round away from zero on the decimal the double
// stands for, taken at 15 significant digits (1.005 gives "1,01").
std::string Format(double value, std::string_view pattern);

// A whole number in plain decimal digits.
std::string Str(std::int64_t value);

}  // namespace numbers
