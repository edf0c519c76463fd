#include "rules/Calcola.h"

#include <cmath>
#include <limits>

#include "numbers/Numbers.h"

namespace quotavia {
namespace {

using numbers::CDbl;
using numbers::Format;
using numbers::Val;

using numbers::pattern::kAmount;
using numbers::pattern::kPlain;
using numbers::pattern::kSigned;

// Reads fields back and writes them, one block at a time.
class Block {
 public:
  Block(CalcForm& form, int index) : form_(form), i_(index) {}
  // Amounts are read with CDbl, which reads them as Format writes them ("."
  // grouping, "," decimals). Months are never formatted: they are read with
  // Val as a plain number, as the month checks read them (CDbl would take a
  // "." in them for a thousands mark).
  double Read(Field f) const { return CDbl(form_.Text(f, i_)); }
  double ReadVal(Field f) const { return Val(form_.Text(f, i_)); }
  void Write(Field f, double value, const char* pattern = kAmount) {
    form_.SetText(f, i_, Format(value, pattern));
  }
  void Sum(Field total, Field a, Field b) { Write(total, Read(a) + Read(b)); }
  void Rate(Field rate, Field contribution, Field income) {
    if (Read(income) != 0) Write(rate, Read(contribution) / Read(income) * 100.0, kPlain);
  }

 private:
  CalcForm& form_;
  int i_;
};

std::int32_t SaturatingSum(std::int32_t a, std::int32_t b) {
  return ToInt32(static_cast<double>(a) + static_cast<double>(b));
}

void CalcolaBlock(const Tabella& year, CalcForm& form, int i) {
  Block b(form, i);
  const bool trader = form.Commerciante();

  // 1. months
  const std::int32_t owner = ToInt32(b.ReadVal(Field::MesiTit));
  const std::int32_t coll = ToInt32(b.ReadVal(Field::MesiColl));
  const std::int32_t worked = SaturatingSum(owner, coll);

  // 2. working copy of the year row for the category; the trader's own
  //    figures are folded in and are not carried
  Tabella w = year;
  if (trader) {
    w.ctrmin = year.ctrminC;
    w.ctrmincoll = year.ctrmincollC;
    w.aliquota1 += year.aliquotaC;
    w.aliquota2 += year.aliquotaC;
  }
  w.ctrminC = w.ctrmincollC = w.aliquotaC = 0.0;

  // 3. collaborators under 21 pay three points less
  w.aliquotaF1 = w.aliquota1 - 3.0;
  w.aliquotaF2 = w.aliquota2 - 3.0;

  // 4. rates weighted by the months; with no months worked there is
  //    nothing to weigh and the owner rates stand.
  if (worked != 0) {
    const double dw = worked, dOwner = owner, dColl = coll;
    w.aliquota1 = (w.aliquota1 / dw) * dOwner + (w.aliquotaF1 / dw) * dColl;
    w.aliquota2 = (w.aliquota2 / dw) * dOwner + (w.aliquotaF2 / dw) * dColl;
  }

  const double minimale = mensile(ToInt32(w.minimale), worked);
  const double primafascia = mensile(ToInt32(w.primafascia), worked);

  // 5. notice when no percentage contributions are due
  if (b.Read(Field::Reddito) <= minimale && !form.NoDialog()) {
    form.Notice(std::string("Non sono dovuti contributi a percentuale per ") +
                (i == 0 ? "l'acconto" : "il saldo") +
                " in quanto il reddito indicato non è superiore al minimale di Euro " +
                Format(minimale, kAmount));
  }

  // 6. base results
  b.Write(Field::Minimale, minimale);
  b.Write(Field::CtrMinimale, w.ctrmin * owner + w.ctrmincoll * coll);
  b.Write(Field::CtrMat, w.ctrmat * worked);
  for (Field f : {Field::RedPrima, Field::CtrPrima, Field::AliqPrima, Field::RedSeconda,
                  Field::CtrSeconda, Field::AliqSeconda}) {
    b.Write(f, 0, kPlain);
  }

  // 7. income bands
  if (minimale < b.Read(Field::Reddito) && b.Read(Field::Reddito) <= primafascia) {
    b.Write(Field::RedPrima, b.Read(Field::Reddito) - minimale);
    const double ctr = (b.Read(Field::Reddito) - minimale) * w.aliquota1 / 100.0;
    b.Write(Field::CtrPrima, CDbl(Format(ctr, kPlain)));
  }
  const double ceiling = form.NoAnz() ? w.massimale2 : mensile(ToInt32(w.massimale), worked);
  auto bothBands = [&](double top) {
    b.Write(Field::RedPrima, primafascia - minimale);
    b.Write(Field::CtrPrima, (primafascia - minimale) * w.aliquota1 / 100.0);
    b.Write(Field::RedSeconda, top - primafascia);
    b.Write(Field::CtrSeconda, (top - primafascia) * w.aliquota2 / 100.0);
  };
  if (primafascia < b.Read(Field::Reddito) && b.Read(Field::Reddito) <= ceiling) {
    bothBands(b.Read(Field::Reddito));
  }
  if (ceiling < b.Read(Field::Reddito)) bothBands(ceiling);

  // 8. a pensioner month counts at half
  const double pens = b.ReadVal(Field::MesiPens);
  if (pens > 0) {
    const double tit = b.ReadVal(Field::MesiTit);
    const double factor = ((tit - pens) + 0.5 * pens) / tit;
    for (Field f : {Field::CtrMinimale, Field::CtrPrima, Field::CtrSeconda}) {
      b.Write(f, b.Read(f) * factor);
    }
  }

  // 9. totals
  b.Sum(Field::TotaleCtrA, Field::CtrMinimale, Field::CtrMat);
  b.Sum(Field::TotaleRedB, Field::RedPrima, Field::RedSeconda);
  b.Sum(Field::TotaleCtrB, Field::CtrPrima, Field::CtrSeconda);
  b.Sum(Field::TotaleRedG, Field::Minimale, Field::TotaleRedB);
  b.Sum(Field::TotaleCtrG, Field::TotaleCtrA, Field::TotaleCtrB);

  // 10. effective average rates
  b.Rate(Field::AliqPrima, Field::CtrPrima, Field::RedPrima);
  b.Rate(Field::AliqSeconda, Field::CtrSeconda, Field::RedSeconda);

  // 11. the block's total: the percentage contributions' text, unchanged
  form.SetText(Field::Contrib, i, form.Text(Field::TotaleCtrB, i));
}

}  // namespace

const char* FieldName(Field f) {
  static constexpr const char* kNames[kFieldCount] = {
      "MesiTit",     "MesiPens",    "MesiColl",   "Reddito",    "Contrib",    "Minimale",
      "CtrMinimale", "CtrMat",      "RedPrima",   "CtrPrima",   "RedSeconda", "CtrSeconda",
      "AliqPrima",   "AliqSeconda", "TotaleCtrA", "TotaleRedB", "TotaleCtrB", "TotaleRedG",
      "TotaleCtrG",  "SingAcc",     "CongMin",    "CongEcced"};
  return kNames[static_cast<int>(f)];
}

bool IsSingle(Field f) {
  return f == Field::SingAcc || f == Field::CongMin || f == Field::CongEcced;
}

std::array<BlockMonths, 2> MonthsOf(const CalcForm& form) {
  std::array<BlockMonths, 2> months;
  for (int i = 0; i < 2; ++i) {
    months[i] = {form.Text(Field::MesiTit, i), form.Text(Field::MesiPens, i),
                 form.Text(Field::MesiColl, i)};
  }
  return months;
}

void Calcola(const TabArt& table, CalcForm& form) {
  const Tabella& year = table(form.YearIndex());

  CalcolaBlock(year, form, 0);
  form.SetText(Field::SingAcc, 0, Format(CDbl(form.Text(Field::Contrib, 0)) / 2.0, kAmount));

  CalcolaBlock(year, form, 1);
  auto difference = [&](Field f) { return CDbl(form.Text(f, 1)) - CDbl(form.Text(f, 0)); };
  form.SetText(Field::CongMin, 0, Format(difference(Field::TotaleCtrA), kSigned));
  form.SetText(Field::CongEcced, 0, Format(difference(Field::TotaleCtrB), kSigned));
}

double mensile(std::int32_t annual, std::int32_t months) {
  return static_cast<double>(annual) / 12.0 * static_cast<double>(months);
}

std::int32_t ToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::floor(value);  // a fraction never adds a month
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(r);
}

MemoryForm::MemoryForm() = default;

std::string MemoryForm::Text(Field f, int index) const {
  return texts_[static_cast<int>(f)][IsSingle(f) ? 0 : index];
}

void MemoryForm::SetText(Field f, int index, const std::string& text) {
  texts_[static_cast<int>(f)][IsSingle(f) ? 0 : index] = text;
}

}  // namespace quotavia
