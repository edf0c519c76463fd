/*
 * Parses and formats numbers as text. Val reads a dot-decimal number with an optional exponent;
 * CDbl reads dots as group marks and a comma as the decimal point. Format writes a value by a
 * pattern with a comma decimal and dot groups, rounding in decimal digits: it takes a
 * 15-significant-digit string, rounds it half away from zero by incrementing the digit string,
 * then trims and groups it. Non-finite results become 0.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Digits of |value| in plain decimal notation: the decimal the double stands
// for, at 15 significant digits, so that binary noise from arithmetic does
// not decide a half cent (3340.2 * 0.875 is 2922.675, not 2922.67499...).
// Beyond 15 whole digits, the shortest decimal that reads back as the double.
void ShortestDecimal(double value, std::string& whole, std::string& fraction) {
  char buf[400];
  const double magnitude = std::fabs(value);
  std::to_chars_result res;
  if (magnitude < 1e15) {
    // Whole digits of the magnitude, 1 below 1.0: for 2922.675 (4 whole digits) 11 fraction places
    // are asked, giving 15 significant digits.
    int wholeDigits = magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed,
                        std::max(0, 15 - wholeDigits));
  } else {
    res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
  }
  std::string s(buf, res.ptr);
  auto dot = s.find('.');
  whole = dot == std::string::npos ? s : s.substr(0, dot);
  fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (auto i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  // All nines carry out to a new digit: "999" becomes "1000".
  digits.insert(digits.begin(), '1');
}

// |value| rounded half away from zero to `decimals` places: whole digits
// and exactly `decimals` fraction digits.
void RoundDecimal(double value, int decimals, std::string& whole, std::string& fraction) {
  ShortestDecimal(value, whole, fraction);
  // Only the first dropped digit decides: with 2 decimals, "2922" and "67500000000" round up on
  // the '5', giving "2922" and "68".
  bool up = static_cast<int>(fraction.size()) > decimals && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  if (up) {
    std::string all = whole + fraction;
    Increment(all);
    whole = all.substr(0, all.size() - decimals);
    fraction = all.substr(all.size() - decimals);
  }
  auto first = whole.find_first_not_of('0');
  // A whole part of only zeros, as for values below one, stays a single "0".
  whole = first == std::string::npos ? "0" : whole.substr(first);
}

std::string Grouped(const std::string& whole) {
  std::string out;
  int n = static_cast<int>(whole.size());
  for (int i = 0; i < n; ++i) {
    // A dot before each group of three counted from the right: "1234567" gives "1.234.567".
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += whole[i];
  }
  return out;
}

}  // namespace

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  // One sign, then digits and at most one dot; the number stops at the first other character, so "
  // -12.5abc" reads -12.5.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) number += text[i++], digits = true;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) number += text[i++], digits = true;
  }
  // A lone sign or dot, or text with no digits, gives 0.
  if (!digits) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    // The exponent counts only with digits after it; "3e" or "3e+" reads 3.
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  return Finite(std::strtod(number.c_str(), nullptr));
}

double CDbl(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  // Dots between digits are skipped, so "1.234,5" gathers "1234", the comma becomes the decimal
  // point and the result is 1234.5; "12.5" reads 125.
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      number += text[i];
      digits = true;
    } else if (text[i] != '.') {
      break;
    }
  }
  if (i < text.size() && text[i] == ',') {
    number += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) number += text[i], digits = true;
  }
  if (!digits) return 0.0;
  return Finite(std::strtod(number.c_str(), nullptr));
}

std::string Format(double value, std::string_view pattern) {
  value = Finite(value);
  // A leading '+' shows a plus sign for positive values and for values that round to zero.
  bool sign = !pattern.empty() && pattern.front() == '+';
  bool grouping = pattern.find(',') != std::string_view::npos;
  auto dot = pattern.find('.');
  // Every pattern character after the first '.' counts as a decimal: "#,##0.00" gives 2.
  int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);

  std::string whole, fraction;
  RoundDecimal(value, decimals, whole, fraction);
  // A value that rounds to all zeros, as -0.004 at 2 places, prints without a minus sign.
  bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;

  std::string out;
  if (value < 0 && !zero) {
    out += '-';
  } else if (sign) {
    out += '+';
  }
  out += grouping ? Grouped(whole) : whole;
  // The decimal separator written is a comma, matching the dots Grouped puts between groups.
  if (decimals > 0) out += ',' + fraction;
  return out;
}

std::string Str(std::int64_t value) { return std::to_string(value); }

}  // namespace platform
