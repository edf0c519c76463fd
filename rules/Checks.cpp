/*
 * Checks block 0 and then block 1 and returns at the first rule that fails, so a fault in block 0
 * hides any fault in block 1.
 */
#include "rules/Checks.h"

#include "numbers/Numbers.h"

namespace quotavia {

std::optional<std::string> ControllaErrori(const std::array<BlockMonths, 2>& blocks) {
  using numbers::Val;
  for (const BlockMonths& b : blocks) {
    if (Val(b.mesiTit) < Val(b.mesiPens)) {
      return "I mesi da pensionato sono superiori ai mesi da titolare";
    }
    if (Val(b.mesiPens) > 12 || Val(b.mesiTit) > 12 || Val(b.mesiColl) > 12) {
      return "È stato indicato un valore di mesi superiore a 12";
    }
    // For example, 8 owner months and 5 collaborator months each pass the limit of 12, but
    // together they make 13.
    if (Val(b.mesiTit) + Val(b.mesiColl) > 12) {
      return "La somma dei mesi tra titolare e collaboratore supera 12";
    }
    if (Val(b.mesiPens) > 0 && Val(b.mesiColl) > 0) {
      return "Sono presenti sia mesi da pensionato ultra 65enne che da collaboratore di età "
             "inferiore a 21 anni";
    }
  }
  return std::nullopt;
}

}  // namespace quotavia
