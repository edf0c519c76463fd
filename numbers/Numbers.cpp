#include "numbers/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace numbers {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Below this distance from a half unit of the last decimal a value counts
// as the half. The amounts and rates the calculation forms are either exact
// halves, carrying binary error far below 1e-10, or lie at least 8e-10 away
// from one; the bound grows with the double's own spacing for large values.
double HalfTolerance(double magnitude) {
  const double ulp = std::nextafter(magnitude, HUGE_VAL) - magnitude;
  return std::max(1e-10, 4.0 * ulp);
}

// |value| rounded half away from zero to `decimals` places: whole digits
// and exactly `decimals` fraction digits.
void RoundDecimal(double value, int decimals, std::string& whole, std::string& fraction) {
  const double magnitude = std::fabs(value);
  double scale = 1.0;
  for (int i = 0; i < decimals; ++i) scale *= 10.0;
  const double scaled = magnitude * scale;
  char buf[400];
  std::string digits;
  if (scaled < 0x1p52) {
    // Whole units of the last decimal, then where the rest lies from a half.
    double units = std::floor(scaled);
    const double rest = scaled - units;
    if (rest > 0.5 || std::fabs(rest - 0.5) <= HalfTolerance(magnitude) * scale) units += 1.0;
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(units));
    digits.assign(buf, res.ptr);
  } else {
    // No fraction of the last decimal left to judge: the exact digits.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
    digits.assign(buf, res.ptr);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  }
  if (static_cast<int>(digits.size()) <= decimals) {
    digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  }
  whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  auto first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
}

// Reads a plain decimal ("-12.5", "3e2") with no regard to the C locale.
double ParsePlain(const std::string& number) {
  const char* begin = number.data();
  if (*begin == '+') ++begin;
  double v = 0.0;
  auto res = std::from_chars(begin, number.data() + number.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars leaves v alone: overflow reads as 0, underflow as 0 too.
    return 0.0;
  }
  return res.ec == std::errc() ? v : 0.0;
}

std::string Grouped(const std::string& whole) {
  std::string out;
  int n = static_cast<int>(whole.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += whole[i];
  }
  return out;
}

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// The digits of an amount as entered, before and after its decimal mark.
struct AmountDigits {
  std::string whole;
  std::string fraction;
};

std::optional<AmountDigits> ReadAmountEntry(std::string_view text) {
  std::string_view head = text;
  std::string_view fraction;
  const auto comma = text.find(',');
  if (comma != std::string_view::npos) {
    head = text.substr(0, comma);
    fraction = text.substr(comma + 1);
  } else if (const auto dot = text.rfind('.'); dot != std::string_view::npos) {
    const std::string_view tail = text.substr(dot + 1);
    if (!tail.empty() && tail.size() <= 2 && AllDigits(tail)) {
      head = text.substr(0, dot);
      fraction = tail;
    }
  }
  if (fraction.size() > 2 || !AllDigits(fraction)) return std::nullopt;
  std::string whole;
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (IsDigit(head[i])) {
      whole += head[i];
      continue;
    }
    if (head[i] != '.') return std::nullopt;
    // A thousands mark before a group of three; a last "." not yet followed
    // by anything, when no other mark is there.
    std::size_t end = i + 1;
    while (end < head.size() && IsDigit(head[end])) ++end;
    const bool group = end - i - 1 == 3 && (end == head.size() || head[end] == '.');
    const bool pending = i + 1 == text.size();
    if (!group && !pending) return std::nullopt;
  }
  return AmountDigits{std::move(whole), std::string(fraction)};
}

// The number CDbl takes from the start of text: blanks, a sign, digits and
// "." groupings, then a "," and decimals. In plain notation ("-1234.5").
struct CDblNumber {
  std::string plain;
  std::size_t end = 0;  // where it stops in text
  bool digits = false;
  int significant = 0;  // its digits but the whole part's leading zeros
};

CDblNumber ScanCDbl(std::string_view text) {
  CDblNumber n;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.plain += text[i++];
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      n.plain += text[i];
      n.digits = true;
      if (n.significant > 0 || text[i] != '0') ++n.significant;
    } else if (text[i] != '.') {
      break;
    }
  }
  if (i < text.size() && text[i] == ',') {
    n.plain += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i)
      n.plain += text[i], n.digits = true, ++n.significant;
  }
  n.end = i;
  return n;
}

}  // namespace

bool IsAmountEntry(std::string_view text, int maxWhole) {
  const std::optional<AmountDigits> digits = ReadAmountEntry(text);
  if (!digits || static_cast<int>(digits->whole.size()) > maxWhole) return false;
  // Cents that round up must not make the euros one digit longer.
  const std::string& whole = digits->whole;
  const bool roundsUp = !digits->fraction.empty() && digits->fraction[0] >= '5';
  const auto first = whole.find_first_not_of('0');
  const bool allNines = first != std::string::npos &&
                        whole.find_first_not_of('9', first) == std::string::npos &&
                        static_cast<int>(whole.size() - first) == maxWhole;
  return !(roundsUp && allNines);
}

double AmountValue(std::string_view text) {
  const std::optional<AmountDigits> digits = ReadAmountEntry(text);
  if (!digits) return CDbl(text);
  const std::string number =
      (digits->whole.empty() ? std::string("0") : digits->whole) + '.' + digits->fraction + '0';
  return Finite(ParsePlain(number));
}

double RoundToUnit(double value) {
  value = Finite(value);
  std::string whole, fraction;
  RoundDecimal(value, 0, whole, fraction);
  const double magnitude = ParsePlain(whole);
  return value < 0 ? -magnitude : magnitude;
}

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) number += text[i++], digits = true;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) number += text[i++], digits = true;
  }
  if (!digits) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  return Finite(ParsePlain(number));
}

double CDbl(std::string_view text) {
  const CDblNumber n = ScanCDbl(text);
  if (!n.digits) return 0.0;
  return Finite(ParsePlain(n.plain));
}

CDblReading ReadCDbl(std::string_view text) {
  const CDblNumber n = ScanCDbl(text);
  CDblReading r;
  r.significant = n.significant;
  // "e" or "E", maybe a sign, then a digit.
  std::size_t k = n.end;
  if (r.significant > 0 && k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    r.exponentAfter = k < text.size() && IsDigit(text[k]);
  }
  return r;
}

std::string Format(double value, std::string_view pattern) {
  value = Finite(value);
  bool sign = !pattern.empty() && pattern.front() == '+';
  bool grouping = pattern.find(',') != std::string_view::npos;
  auto dot = pattern.find('.');
  int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);

  std::string whole, fraction;
  RoundDecimal(value, decimals, whole, fraction);
  bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;

  std::string out;
  if (value < 0 && !zero) {
    out += '-';
  } else if (sign) {
    out += '+';
  }
  out += grouping ? Grouped(whole) : whole;
  if (decimals > 0) out += ',' + fraction;
  return out;
}

std::string Str(std::int64_t value) { return std::to_string(value); }

}  // namespace numbers
