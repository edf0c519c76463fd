#include "rules/TabArt.h"

#include <cassert>

namespace quotavia {
namespace {

// One year's figures in the order the table is filled.
struct YearRow {
  double minimale, ctrmin, ctrmincoll, ctrminC, ctrmincollC, ctrmat;
  double primafascia, massimale, massimale2, aliquota1, aliquota2, aliquotaC;
};

constexpr YearRow kYears[] = {
    // clang-format off
    {12590, 176.26, 144.79, 180.35, 148.88, 0.62, 36959, 61598, 80391, 16.8,  17.8,  0.39},  // 2003
    {12889, 182.59, 150.37, 186.78, 154.56, 0.62, 37883, 63138, 82401, 17,    18,    0.39},  // 2004
    {13133, 188.24, 155.41, 192.51, 159.68, 0.62, 38641, 64402, 84049, 17.2,  18.2,  0.39},  // 2005
    {13345, 193.50, 160.14, 197.84, 164.48, 0.62, 39297, 65495, 85478, 17.4,  18.4,  0.39},  // 2006
    {13598, 220.97, 186.97, 221.98, 187.99, 0.62, 40083, 66805, 87187, 19.5,  20.5,  0.09},  // 2007
    {13819, 230.31, 195.76, 231.35, 196.80, 0.62, 40765, 67942, 88669, 20,    21,    0.09},  // 2008
    {14240, 237.33, 201.73, 238.40, 202.80, 0.62, 42069, 70115, 91507, 20,    21,    0.09},  // 2009
    {14334, 238.90, 203.07, 239.98, 204.14, 0.62, 42364, 70607, 92147, 20,    21,    0.09},  // 2010
    {14552, 242.53, 206.15, 243.62, 207.24, 0.62, 43042, 71737, 93622, 20,    21,    0.09},  // 2011
    {14930, 265.01, 227.68, 266.13, 228.80, 0.62, 44204, 73673, 96149, 21.3,  22.3,  0.09},  // 2012
    {15357, 278.35, 239.95, 279.50, 241.10, 0.62, 45530, 75883, 99034, 21.75, 22.75, 0.09},  // 2013
    // clang-format on
};
static_assert(std::size(kYears) == 11);

}  // namespace

TabArt::TabArt() = default;
TabArt::~TabArt() = default;

void TabArt::Build() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const YearRow& y = kYears[i];
    auto row = std::make_unique<Tabella>();
    row->minimale = y.minimale;
    row->ctrmin = y.ctrmin;
    row->ctrmincoll = y.ctrmincoll;
    row->ctrminC = y.ctrminC;
    row->ctrmincollC = y.ctrmincollC;
    row->ctrmat = y.ctrmat;
    row->primafascia = y.primafascia;
    row->massimale = y.massimale;
    row->massimale2 = y.massimale2;
    row->aliquota1 = y.aliquota1;
    row->aliquota2 = y.aliquota2;
    row->aliquotaC = y.aliquotaC;
    rows_[i] = std::move(row);
  }
}

bool TabArt::IsBuilt() const { return rows_.back() != nullptr; }

const Tabella& TabArt::operator()(int i) const {
  assert(i >= 0 && i <= UBound() && rows_[i]);
  return *rows_[static_cast<std::size_t>(i)];
}

}  // namespace quotavia
