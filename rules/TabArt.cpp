/*
 * Holds the fixed rows for 2003 to 2013 and copies them into the table's heap slots only when
 * Build runs. Until then every slot is empty. Lookups assert both the subscript range and that the
 * slot was filled.
 */
#include "rules/TabArt.h"

#include <cassert>

namespace quotavia {
namespace {

// One row a year, in the fields' declared order: minimale, primafascia,
// massimale, massimale2, aliquota1, aliquota2, aliquotaC, aliquotaF1,
// aliquotaF2 (working copy only), ctrmin, ctrminC, ctrmat, ctrmincoll,
// ctrmincollC.
constexpr Tabella kYears[] = {
    // clang-format off
    {12590, 36959, 61598, 80391, 16.8,  17.8,  0.39, 0, 0, 176.26, 180.35, 0.62, 144.79, 148.88},  // 2003
    {12889, 37883, 63138, 82401, 17,    18,    0.39, 0, 0, 182.59, 186.78, 0.62, 150.37, 154.56},  // 2004
    {13133, 38641, 64402, 84049, 17.2,  18.2,  0.39, 0, 0, 188.24, 192.51, 0.62, 155.41, 159.68},  // 2005
    {13345, 39297, 65495, 85478, 17.4,  18.4,  0.39, 0, 0, 193.50, 197.84, 0.62, 160.14, 164.48},  // 2006
    {13598, 40083, 66805, 87187, 19.5,  20.5,  0.09, 0, 0, 220.97, 221.98, 0.62, 186.97, 187.99},  // 2007
    {13819, 40765, 67942, 88669, 20,    21,    0.09, 0, 0, 230.31, 231.35, 0.62, 195.76, 196.80},  // 2008
    {14240, 42069, 70115, 91507, 20,    21,    0.09, 0, 0, 237.33, 238.40, 0.62, 201.73, 202.80},  // 2009
    {14334, 42364, 70607, 92147, 20,    21,    0.09, 0, 0, 238.90, 239.98, 0.62, 203.07, 204.14},  // 2010
    {14552, 43042, 71737, 93622, 20,    21,    0.09, 0, 0, 242.53, 243.62, 0.62, 206.15, 207.24},  // 2011
    {14930, 44204, 73673, 96149, 21.3,  22.3,  0.09, 0, 0, 265.01, 266.13, 0.62, 227.68, 228.80},  // 2012
    {15357, 45530, 75883, 99034, 21.75, 22.75, 0.09, 0, 0, 278.35, 279.50, 0.62, 239.95, 241.10},  // 2013
    // clang-format on
};
// Ties the row count to the eleven slots of TabArt. Build reads kYears[i] for every slot index, so
// a shorter list would be read past its end.
static_assert(std::size(kYears) == 11);

}  // namespace

TabArt::TabArt() = default;
TabArt::~TabArt() = default;

void TabArt::Build() {
  // Calling Build again replaces each slot with a fresh copy of the same row, so repeated calls
  // leave the values unchanged.
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i] = std::make_unique<Tabella>(kYears[i]);
}

// Testing only the last slot is enough because Build fills the slots in order from 0.
bool TabArt::IsBuilt() const { return rows_.back() != nullptr; }

const Tabella& TabArt::operator()(int i) const {
  assert(i >= 0 && i <= UBound() && rows_[i]);
  return *rows_[static_cast<std::size_t>(i)];
}

}  // namespace quotavia
