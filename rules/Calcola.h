#pragma once

// The contribution calculation. It reads its inputs from, and writes every
// result to, the texts of a form; later steps read earlier results back from
// those texts, so totals and rates are worked out from the rounded amounts
// the user sees. The form is an interface so the arithmetic runs the same on
// the real window and on the in-memory form used by the tests.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/Checks.h"
#include "rules/TabArt.h"

namespace quotavia {

enum class Field {
  // inputs, two elements each
  MesiTit,
  MesiPens,
  MesiColl,
  Reddito,
  // results, two elements each
  Contrib,
  Minimale,
  CtrMinimale,
  CtrMat,
  RedPrima,
  CtrPrima,
  RedSeconda,
  CtrSeconda,
  AliqPrima,
  AliqSeconda,
  TotaleCtrA,
  TotaleRedB,
  TotaleCtrB,
  TotaleRedG,
  TotaleCtrG,
  // results, single fields (the index is ignored)
  SingAcc,
  CongMin,
  CongEcced,
};
inline constexpr int kFieldCount = static_cast<int>(Field::CongEcced) + 1;
const char* FieldName(Field f);
bool IsSingle(Field f);

class CalcForm {
 public:
  virtual ~CalcForm() = default;
  virtual std::string Text(Field f, int index) const = 0;
  virtual void SetText(Field f, int index, const std::string& text) = 0;
  virtual bool Commerciante() const = 0;  // category: trader when true, artisan otherwise
  virtual bool NoAnz() const = 0;         // no contribution seniority before 1996
  virtual bool NoDialog() const = 0;      // silences the below-minimum notice
  virtual int YearIndex() const = 0;      // subscript of the year row
  virtual void Notice(const std::string& text) = 0;  // modal message
};

// Owner, pensioner and collaborator months of both blocks, as texts.
std::array<BlockMonths, 2> MonthsOf(const CalcForm& form);

// Writes every result field of both blocks.
void Calcola(const TabArt& table, CalcForm& form);

// annual / 12 * months, in doubles, in that order.
double mensile(std::int32_t annual, std::int32_t months);

// Whole number for any double: NaN is 0, fractions round down (so whole
// months never add up to more than the month texts the checks accepted),
// values beyond the 32-bit range are clamped.
std::int32_t ToInt32(double value);

// A form held in memory: texts by field and index, plain settings.
class MemoryForm : public CalcForm {
 public:
  MemoryForm();
  std::string Text(Field f, int index) const override;
  void SetText(Field f, int index, const std::string& text) override;
  bool Commerciante() const override { return commerciante; }
  bool NoAnz() const override { return noAnz; }
  bool NoDialog() const override { return noDialog; }
  int YearIndex() const override { return yearIndex; }
  void Notice(const std::string& text) override { notices.push_back(text); }

  bool commerciante = false;
  bool noAnz = false;
  bool noDialog = false;
  int yearIndex = 10;
  std::vector<std::string> notices;

 private:
  std::array<std::array<std::string, 2>, kFieldCount> texts_;
};

}  // namespace quotavia
