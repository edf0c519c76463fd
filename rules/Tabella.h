#pragma once

namespace quotavia {

// One year's contribution parameters. Annual amounts and monthly amounts in
// euro, rates in percent. Every field starts at 0.
struct Tabella {
  double minimale = 0.0;     // annual minimum income
  double primafascia = 0.0;  // annual upper limit of the first band
  double massimale = 0.0;    // annual ceiling (with seniority before 1996)
  double massimale2 = 0.0;   // ceiling without seniority before 1996, not pro-rated
  double aliquota1 = 0.0;    // first-band rate, artisan
  double aliquota2 = 0.0;    // second-band rate, artisan
  double aliquotaC = 0.0;    // points a trader adds to both rates
  double aliquotaF1 = 0.0;   // working copy only: first-band rate, collaborator under 21
  double aliquotaF2 = 0.0;   // working copy only: second-band rate, collaborator under 21
  double ctrmin = 0.0;       // fixed contribution per owner month, artisan
  double ctrminC = 0.0;      // the same, trader
  double ctrmat = 0.0;       // maternity contribution per month worked
  double ctrmincoll = 0.0;   // fixed contribution per collaborator month, artisan
  double ctrmincollC = 0.0;  // the same, trader

  bool operator==(const Tabella&) const = default;
};

}  // namespace quotavia
