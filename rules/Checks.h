#pragma once

#include <array>
#include <optional>
#include <string>

namespace quotavia {

// The three month texts of one block, as the fields hold them.
struct BlockMonths {
  std::string mesiTit;   // owner months (or collaborator aged 21 or more)
  std::string mesiPens;  // of those, months as a pensioner over 65
  std::string mesiColl;  // months as a collaborator under 21
};

// Checks block 0 and then block 1; returns the message of the first rule
// that fails, or nothing when both blocks are consistent.
std::optional<std::string> ControllaErrori(const std::array<BlockMonths, 2>& blocks);

}  // namespace quotavia
