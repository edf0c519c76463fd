#pragma once

#include <array>
#include <memory>

#include "rules/Tabella.h"

namespace quotavia {

// The table of years: subscript i holds the parameters of the year 2003 + i.
// Created with its slots empty; Build() fills every slot once.
class TabArt {
 public:
  static constexpr int kFirstYear = 2003;

  TabArt();
  ~TabArt();

  void Build();
  bool IsBuilt() const;

  // Highest subscript (10: the years 2003 to 2013).
  int UBound() const { return static_cast<int>(rows_.size()) - 1; }
  const Tabella& operator()(int i) const;

 private:
  std::array<std::unique_ptr<const Tabella>, 11> rows_;
};

}  // namespace quotavia
