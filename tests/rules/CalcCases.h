/*
 * Holds the shared table of contribution calculation cases, run by both the rules tests and the
 * window tests. Each case gives a few flags, a year index and the texts typed into two blocks of
 * inputs. It also gives the exact Italian text each checked result field must show and the notices
 * that must appear. CalcCases builds the table once as a function-local static and returns a const
 * reference, so every test sees the same cases in the same order. NoticeAcconto and NoticeSaldo
 * build the notice sentences, so a case only names the euro amount.
 */
#pragma once

// Calculation cases with the texts every result field must show. Shared by
// the rules tests (in-memory form) and the window tests (the real window).
// Inputs are the texts a user would type; expected texts are Italian.

#include <ostream>
#include <string>
#include <vector>

#include "rules/Calcola.h"

// One expected field text: which field, in which block, and the string it must show. Because the
// expectation is text, rounding, the thousands dot, the decimal comma and any leading sign all
// matter; RedPrima of one euro must read 1,00.
struct ExpectedText {
  // A quotavia::Field value. Per-block fields such as Minimale, RedPrima or TotaleCtrG appear in
  // both blocks of a full case; SingAcc, CongMin and CongEcced combine the two blocks. In these
  // rows CongMin is block 1 TotaleCtrA minus block 0 TotaleCtrA, and CongEcced is the same for
  // TotaleCtrB: in ArtBalancesPositive, 3.347,64 - 1.673,82 = +1.673,82 and 9.854,56 - 2.679,93 =
  // +7.174,63. The shown AliqPrima follows the rounded contribution over the band income: 0,22 on
  // 1,00 reads 22,00, not 21,75.
  quotavia::Field field;
  // Block 0 is the advance block, whose notice is NoticeAcconto, and block 1 is the balance block,
  // whose notice is NoticeSaldo. SingAcc, CongMin and CongEcced use 0 in every row of the table.
  // SingAcc is half of block 0 TotaleCtrB rounded to the cent: 1.009,85 / 2 = 504,925 gives 504,93
  // in ArtSaldoAtMinimale.
  int index;  // block 0 or 1; 0 for the single fields
  // Every row points this at a string literal, so the table holds no owned strings. Amounts have
  // two decimals and a dot every three digits, e.g. 15.357,00. CongMin and CongEcced carry a sign
  // even at +0,00, and per-block fields never do. Exact half cents round up: in ArtHalfCents, 2 x
  // 21,75% = 0,435 shows 0,44 and 2 x 22,75% = 0,455 shows 0,46. The HalfCent cases at the end
  // each pin one such amount.
  const char* text;
};

// One scenario: flags and year, the typed inputs for both blocks, the field texts to check and the
// expected notices. Rows in CalcCases are aggregate-initialised in member order, so inserting or
// reordering a member shifts the meaning of every row. The comment above the table lists that
// order.
struct CalcCase {
  // Each name is unique in the table and is what PrintTo writes to test logs, so a failing case
  // can be found here by searching for it.
  const char* name;
  // Trader rather than artisan, shown by the Comm and Art prefixes. It adds 0.09 points to each
  // rate: 21,75 becomes 21,84 and 22,75 becomes 22,84. In CommNoMonthsNoAnz, 1.000 of income gives
  // 228,40. A trader collaborator still loses three points, giving 18,84 and 19,84 in
  // CommCollaboratorTwelve.
  bool commerciante;
  // No seniority. It raises the income ceiling from massimale to massimale2.
  // ArtMassimaleThenOneAbove stops RedSeconda at 75.883 - 45.530 = 30.353, while
  // ArtNoAnzMassimale2ThenOneAbove reaches 99.034 - 45.530 = 53.504. With no months worked and
  // this flag set, the whole income sits in the second band at the owner rate: 1.000 x 22,75% =
  // 227,50. Without the flag, ArtNoMonths expects every field to be zero.
  bool noAnz;
  // Silences the notices without changing any text. ArtMinimaleNoDialog has the same inputs and
  // values as ArtMinimaleThenOneAbove and an empty notices list. The HalfCent cases also set it
  // and expect no notices.
  bool noDialog;
  // Selects the year's minimale, band threshold, ceilings and rates. Index 10 is 2013, and the
  // case names pair 0 with 2003, 4 with 2007, 5 with 2008 and 7 with 2010. In 2013 the first band
  // reaches primafascia inclusive: 45.530 gives RedPrima 30.173 and RedSeconda 0,00, while 45.531
  // gives RedSeconda 1,00 at 23,00.
  int yearIndex;
  // Raw texts as typed, in the order given. An empty string gives the same results as 0, as
  // ArtIncomeEmpty and ArtNoMonths show. MesiTit plus MesiColl are the months worked and pro-rate
  // the minimum: 6 months give 15.357 x 6/12 = 7.678,50 and 7 give 8.958,25. MesiPens counts
  // pensioner months within them without adding to them. Reddito may carry a thousands dot and a
  // decimal comma, as in 9.066,00.
  const char* inputs[2][4];  // per block: MesiTit, MesiPens, MesiColl, Reddito
  // Only the listed fields get a text; boundary cases list every field, and later cases list only
  // those they test. Pensioner months cut contributions by half their share, applied to the
  // rounded amounts and rounded again. For 3.340,20, 12 of 12 gives 1.670,10, 6 of 12 gives x 0.75
  // = 2.505,15, and 3 of 12 gives x 0.875 = 2.922,68. CtrMat, 0,62 a month, is unreduced in every
  // case. Collaborator months lower the rate by three points weighted by month: with 2 of 7, 21,84
  // - 3 x 2/7 gives 20,98.
  std::vector<ExpectedText> expected;
  // Expected notices, advance before balance. A block gets one when its income is not above its
  // pro-rated minimale, and that minimale appears in the text: 9 months in block 1 of
  // ArtPensionerBelowMinimale give 11.517,75. With no months the minimale is 0,00, so an empty
  // income still gets NoticeSaldo with 0,00 while 1.000 of income gets none. Every case with
  // noDialog set lists none.
  std::vector<std::string> notices;
};

// Test logs name the case instead of dumping its bytes.
inline void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

// Builds the notice for block 0. The euro argument must already be in display form, such as
// 15.357,00, because it is appended unchanged after the word Euro. The rest must match the shown
// sentence character for character, accented letter included.
inline std::string NoticeAcconto(const std::string& euro) {
  return "Non sono dovuti contributi a percentuale per l'acconto in quanto il reddito "
         "indicato non è superiore al minimale di Euro " +
         euro;
}

// Builds the same sentence with per il saldo, for block 1. Each case stores the full string, so a
// wording change here or in NoticeAcconto changes every expectation that uses it.
inline std::string NoticeSaldo(const std::string& euro) {
  return "Non sono dovuti contributi a percentuale per il saldo in quanto il reddito "
         "indicato non è superiore al minimale di Euro " +
         euro;
}

// Year index 10 is 2013: minimale 15357, primafascia 45530, massimale 75883,
// massimale2 99034, rates 21.75 / 22.75 (+0.09 for a trader).
// Row: name, trader, no seniority, no dialog, year index, inputs, expected texts, notices.
inline const std::vector<CalcCase>& CalcCases() {
  using quotavia::Field;
  // clang-format off
  static const std::vector<CalcCase> cases = {
    // income equal to the minimum (notice, no band), then one euro above it
    {"ArtMinimaleThenOneAbove", false, false, false, 10,
     {{"12", "", "", "15357"}, {"12", "", "", "15358"}},
     {{Field::Contrib, 0, "0,00"}, {Field::Minimale, 0, "15.357,00"},
      {Field::CtrMinimale, 0, "3.340,20"}, {Field::CtrMat, 0, "7,44"},
      {Field::RedPrima, 0, "0,00"}, {Field::CtrPrima, 0, "0,00"}, {Field::RedSeconda, 0, "0,00"},
      {Field::CtrSeconda, 0, "0,00"}, {Field::AliqPrima, 0, "0,00"},
      {Field::AliqSeconda, 0, "0,00"}, {Field::TotaleCtrA, 0, "3.347,64"},
      {Field::TotaleRedB, 0, "0,00"}, {Field::TotaleCtrB, 0, "0,00"},
      {Field::TotaleRedG, 0, "15.357,00"}, {Field::TotaleCtrG, 0, "3.347,64"},
      {Field::Contrib, 1, "0,22"}, {Field::Minimale, 1, "15.357,00"},
      {Field::CtrMinimale, 1, "3.340,20"}, {Field::CtrMat, 1, "7,44"},
      {Field::RedPrima, 1, "1,00"}, {Field::CtrPrima, 1, "0,22"}, {Field::RedSeconda, 1, "0,00"},
      {Field::CtrSeconda, 1, "0,00"}, {Field::AliqPrima, 1, "22,00"},
      {Field::AliqSeconda, 1, "0,00"}, {Field::TotaleCtrA, 1, "3.347,64"},
      {Field::TotaleRedB, 1, "1,00"}, {Field::TotaleCtrB, 1, "0,22"},
      {Field::TotaleRedG, 1, "15.358,00"}, {Field::TotaleCtrG, 1, "3.347,86"},
      {Field::SingAcc, 0, "0,00"}, {Field::CongMin, 0, "+0,00"}, {Field::CongEcced, 0, "+0,22"}},
     {NoticeAcconto("15.357,00")}},
    // as above with the notice silenced: same texts, no notice
    {"ArtMinimaleNoDialog", false, false, true, 10,
     {{"12", "", "", "15357"}, {"12", "", "", "15358"}},
     {{Field::RedPrima, 0, "0,00"}, {Field::CtrPrima, 0, "0,00"}, {Field::AliqPrima, 0, "0,00"},
      {Field::RedSeconda, 0, "0,00"}, {Field::CtrSeconda, 0, "0,00"},
      {Field::AliqSeconda, 0, "0,00"}, {Field::TotaleRedG, 0, "15.357,00"},
      {Field::RedPrima, 1, "1,00"}, {Field::CtrPrima, 1, "0,22"}, {Field::AliqPrima, 1, "22,00"},
      {Field::RedSeconda, 1, "0,00"}, {Field::CtrSeconda, 1, "0,00"},
      {Field::AliqSeconda, 1, "0,00"}, {Field::TotaleRedG, 1, "15.358,00"}},
     {}},
    // balance block at the minimum: notice for il saldo, negative CongEcced
    {"ArtSaldoAtMinimale", false, false, false, 10,
     {{"12", "", "", "20000"}, {"12", "", "", "15357"}},
     {{Field::RedPrima, 0, "4.643,00"}, {Field::CtrPrima, 0, "1.009,85"},
      {Field::AliqPrima, 0, "21,75"}, {Field::TotaleCtrB, 0, "1.009,85"},
      {Field::TotaleRedG, 0, "20.000,00"}, {Field::RedPrima, 1, "0,00"},
      {Field::CtrPrima, 1, "0,00"}, {Field::AliqPrima, 1, "0,00"}, {Field::TotaleCtrB, 1, "0,00"},
      {Field::TotaleRedG, 1, "15.357,00"}, {Field::SingAcc, 0, "504,93"},
      {Field::CongMin, 0, "+0,00"}, {Field::CongEcced, 0, "-1.009,85"}},
     {NoticeSaldo("15.357,00")}},
    // income equal to the band threshold stays in the first band; one euro more opens the second
    {"ArtPrimafasciaThenOneAbove", false, false, false, 10,
     {{"12", "", "", "45530"}, {"12", "", "", "45531"}},
     {{Field::RedPrima, 0, "30.173,00"}, {Field::CtrPrima, 0, "6.562,63"},
      {Field::AliqPrima, 0, "21,75"}, {Field::RedSeconda, 0, "0,00"},
      {Field::CtrSeconda, 0, "0,00"}, {Field::AliqSeconda, 0, "0,00"},
      {Field::TotaleRedB, 0, "30.173,00"}, {Field::TotaleCtrB, 0, "6.562,63"},
      {Field::RedPrima, 1, "30.173,00"}, {Field::CtrPrima, 1, "6.562,63"},
      {Field::AliqPrima, 1, "21,75"}, {Field::RedSeconda, 1, "1,00"},
      {Field::CtrSeconda, 1, "0,23"}, {Field::AliqSeconda, 1, "23,00"},
      {Field::TotaleRedB, 1, "30.174,00"}, {Field::TotaleCtrB, 1, "6.562,86"},
      {Field::CongEcced, 0, "+0,23"}},
     {}},
    // income at the ceiling is in the second band; above it nothing more counts
    {"ArtMassimaleThenOneAbove", false, false, false, 10,
     {{"12", "", "", "75883"}, {"12", "", "", "75884"}},
     {{Field::RedPrima, 0, "30.173,00"}, {Field::CtrPrima, 0, "6.562,63"},
      {Field::AliqPrima, 0, "21,75"}, {Field::RedSeconda, 0, "30.353,00"},
      {Field::CtrSeconda, 0, "6.905,31"}, {Field::AliqSeconda, 0, "22,75"},
      {Field::TotaleRedB, 0, "60.526,00"}, {Field::TotaleCtrB, 0, "13.467,94"},
      {Field::TotaleRedG, 0, "75.883,00"}, {Field::TotaleCtrG, 0, "16.815,58"},
      {Field::RedPrima, 1, "30.173,00"}, {Field::CtrPrima, 1, "6.562,63"},
      {Field::AliqPrima, 1, "21,75"}, {Field::RedSeconda, 1, "30.353,00"},
      {Field::CtrSeconda, 1, "6.905,31"}, {Field::AliqSeconda, 1, "22,75"},
      {Field::TotaleRedB, 1, "60.526,00"}, {Field::TotaleCtrB, 1, "13.467,94"},
      {Field::TotaleRedG, 1, "75.883,00"}, {Field::TotaleCtrG, 1, "16.815,58"},
      {Field::SingAcc, 0, "6.733,97"}, {Field::CongMin, 0, "+0,00"},
      {Field::CongEcced, 0, "+0,00"}},
     {}},
    // no seniority: the ceiling is massimale2
    {"ArtNoAnzMassimale2ThenOneAbove", false, true, false, 10,
     {{"12", "", "", "99034"}, {"12", "", "", "99035"}},
     {{Field::RedPrima, 0, "30.173,00"}, {Field::CtrPrima, 0, "6.562,63"},
      {Field::RedSeconda, 0, "53.504,00"}, {Field::CtrSeconda, 0, "12.172,16"},
      {Field::TotaleRedG, 0, "99.034,00"}, {Field::RedPrima, 1, "30.173,00"},
      {Field::CtrPrima, 1, "6.562,63"}, {Field::RedSeconda, 1, "53.504,00"},
      {Field::CtrSeconda, 1, "12.172,16"}, {Field::TotaleRedG, 1, "99.034,00"}},
     {}},
    // no seniority: income above massimale still in the second band
    {"ArtNoAnzAboveMassimale", false, true, false, 10,
     {{"12", "", "", "75884"}, {"12", "", "", "80000"}},
     {{Field::RedSeconda, 0, "30.354,00"}, {Field::CtrSeconda, 0, "6.905,54"},
      {Field::AliqSeconda, 0, "22,75"}, {Field::TotaleRedG, 0, "75.884,00"},
      {Field::RedSeconda, 1, "34.470,00"}, {Field::CtrSeconda, 1, "7.841,93"},
      {Field::AliqSeconda, 1, "22,75"}, {Field::TotaleRedG, 1, "80.000,00"}},
     {}},
    // six months without seniority: halved minimum and threshold, ceiling massimale2
    {"ArtNoAnzSixMonths", false, true, false, 10,
     {{"6", "", "", "7678"}, {"6", "", "", "99035"}},
     {{Field::Minimale, 0, "7.678,50"}, {Field::CtrMinimale, 0, "1.670,10"},
      {Field::CtrMat, 0, "3,72"}, {Field::RedPrima, 0, "0,00"}, {Field::CtrPrima, 0, "0,00"},
      {Field::AliqPrima, 0, "0,00"}, {Field::RedSeconda, 0, "0,00"},
      {Field::CtrSeconda, 0, "0,00"}, {Field::AliqSeconda, 0, "0,00"},
      {Field::TotaleRedG, 0, "7.678,50"}, {Field::TotaleCtrG, 0, "1.673,82"},
      {Field::Minimale, 1, "7.678,50"}, {Field::CtrMinimale, 1, "1.670,10"},
      {Field::CtrMat, 1, "3,72"}, {Field::RedPrima, 1, "15.086,50"},
      {Field::CtrPrima, 1, "3.281,31"}, {Field::AliqPrima, 1, "21,75"},
      {Field::RedSeconda, 1, "76.269,00"}, {Field::CtrSeconda, 1, "17.351,20"},
      {Field::AliqSeconda, 1, "22,75"}, {Field::TotaleRedG, 1, "99.034,00"},
      {Field::TotaleCtrG, 1, "22.306,33"}},
     {NoticeAcconto("7.678,50")}},
    // six months with seniority: the ceiling is halved too
    {"ArtSixMonthsWithSeniority", false, false, false, 10,
     {{"6", "", "", "37942"}, {"6", "", "", "37943"}},
     {{Field::Minimale, 0, "7.678,50"}, {Field::RedPrima, 0, "15.086,50"},
      {Field::RedSeconda, 0, "15.176,50"}, {Field::CtrSeconda, 0, "3.452,65"},
      {Field::TotaleRedG, 0, "37.941,50"}, {Field::Minimale, 1, "7.678,50"},
      {Field::RedPrima, 1, "15.086,50"}, {Field::RedSeconda, 1, "15.176,50"},
      {Field::CtrSeconda, 1, "3.452,65"}, {Field::TotaleRedG, 1, "37.941,50"}},
     {}},
    // pro-rated amounts that are not whole cents; the total above the ceiling is a cent off it
    {"ArtSevenMonthsCeiling", false, false, false, 10,
     {{"7", "", "", "8958"}, {"7", "", "", "50000"}},
     {{Field::Minimale, 0, "8.958,25"}, {Field::CtrMinimale, 0, "1.948,45"},
      {Field::CtrMat, 0, "4,34"}, {Field::RedPrima, 0, "0,00"}, {Field::CtrPrima, 0, "0,00"},
      {Field::AliqPrima, 0, "0,00"}, {Field::RedSeconda, 0, "0,00"},
      {Field::CtrSeconda, 0, "0,00"}, {Field::AliqSeconda, 0, "0,00"},
      {Field::TotaleRedB, 0, "0,00"}, {Field::TotaleRedG, 0, "8.958,25"},
      {Field::Minimale, 1, "8.958,25"}, {Field::CtrMinimale, 1, "1.948,45"},
      {Field::CtrMat, 1, "4,34"}, {Field::RedPrima, 1, "17.600,92"},
      {Field::CtrPrima, 1, "3.828,20"}, {Field::AliqPrima, 1, "21,75"},
      {Field::RedSeconda, 1, "17.705,92"}, {Field::CtrSeconda, 1, "4.028,10"},
      {Field::AliqSeconda, 1, "22,75"}, {Field::TotaleRedB, 1, "35.306,84"},
      {Field::TotaleRedG, 1, "44.265,09"}, {Field::CongMin, 0, "+0,00"},
      {Field::CongEcced, 0, "+7.856,30"}},
     {NoticeAcconto("8.958,25")}},
    // 12 months as a collaborator under 21: rates three points lower, ctrmincoll
    {"ArtCollaboratorTwelve", false, false, false, 10,
     {{"", "", "12", "50000"}, {"0", "", "12", "30000"}},
     {{Field::Minimale, 0, "15.357,00"}, {Field::CtrMinimale, 0, "2.879,40"},
      {Field::CtrMat, 0, "7,44"}, {Field::RedPrima, 0, "30.173,00"},
      {Field::CtrPrima, 0, "5.657,44"}, {Field::AliqPrima, 0, "18,75"},
      {Field::RedSeconda, 0, "4.470,00"}, {Field::CtrSeconda, 0, "882,83"},
      {Field::AliqSeconda, 0, "19,75"}, {Field::TotaleCtrA, 0, "2.886,84"},
      {Field::TotaleCtrB, 0, "6.540,27"}, {Field::Minimale, 1, "15.357,00"},
      {Field::CtrMinimale, 1, "2.879,40"}, {Field::CtrMat, 1, "7,44"},
      {Field::RedPrima, 1, "14.643,00"}, {Field::CtrPrima, 1, "2.745,56"},
      {Field::AliqPrima, 1, "18,75"}, {Field::RedSeconda, 1, "0,00"},
      {Field::CtrSeconda, 1, "0,00"}, {Field::AliqSeconda, 1, "0,00"},
      {Field::TotaleCtrA, 1, "2.886,84"}, {Field::TotaleCtrB, 1, "2.745,56"}},
     {}},
    // trader collaborator: trader rates less three points, ctrmincollC
    {"CommCollaboratorTwelve", true, false, false, 10,
     {{"", "", "12", "50000"}, {"", "", "12", "80000"}},
     {{Field::CtrMinimale, 0, "2.893,20"}, {Field::CtrPrima, 0, "5.684,59"},
      {Field::AliqPrima, 0, "18,84"}, {Field::CtrSeconda, 0, "886,85"},
      {Field::AliqSeconda, 0, "19,84"}, {Field::TotaleCtrB, 0, "6.571,44"},
      {Field::CtrMinimale, 1, "2.893,20"}, {Field::CtrPrima, 1, "5.684,59"},
      {Field::AliqPrima, 1, "18,84"}, {Field::CtrSeconda, 1, "6.022,04"},
      {Field::AliqSeconda, 1, "19,84"}, {Field::TotaleCtrB, 1, "11.706,63"}},
     {}},
    // trader with owner and collaborator months: month-weighted rates; then above the ceiling
    {"CommMixedMonths", true, false, false, 10,
     {{"8", "", "4", "50000"}, {"12", "", "", "80000"}},
     {{Field::Contrib, 0, "7.264,30"}, {Field::Minimale, 0, "15.357,00"},
      {Field::CtrMinimale, 0, "3.200,40"}, {Field::CtrMat, 0, "7,44"},
      {Field::RedPrima, 0, "30.173,00"}, {Field::CtrPrima, 0, "6.288,05"},
      {Field::RedSeconda, 0, "4.470,00"}, {Field::CtrSeconda, 0, "976,25"},
      {Field::AliqPrima, 0, "20,84"}, {Field::AliqSeconda, 0, "21,84"},
      {Field::TotaleCtrA, 0, "3.207,84"}, {Field::TotaleRedB, 0, "34.643,00"},
      {Field::TotaleCtrB, 0, "7.264,30"}, {Field::TotaleRedG, 0, "50.000,00"},
      {Field::TotaleCtrG, 0, "10.472,14"}, {Field::Contrib, 1, "13.522,41"},
      {Field::Minimale, 1, "15.357,00"}, {Field::CtrMinimale, 1, "3.354,00"},
      {Field::CtrMat, 1, "7,44"}, {Field::RedPrima, 1, "30.173,00"},
      {Field::CtrPrima, 1, "6.589,78"}, {Field::RedSeconda, 1, "30.353,00"},
      {Field::CtrSeconda, 1, "6.932,63"}, {Field::AliqPrima, 1, "21,84"},
      {Field::AliqSeconda, 1, "22,84"}, {Field::TotaleCtrA, 1, "3.361,44"},
      {Field::TotaleRedB, 1, "60.526,00"}, {Field::TotaleCtrB, 1, "13.522,41"},
      {Field::TotaleRedG, 1, "75.883,00"}, {Field::TotaleCtrG, 1, "16.883,85"},
      {Field::SingAcc, 0, "3.632,15"}, {Field::CongMin, 0, "+153,60"},
      {Field::CongEcced, 0, "+6.258,11"}},
     {}},
    // weighted rates over seven and twelve months
    {"CommMixedMonthsUneven", true, false, false, 10,
     {{"5", "", "2", "30000"}, {"3", "", "9", "20000"}},
     {{Field::Minimale, 0, "8.958,25"}, {Field::CtrMinimale, 0, "1.879,70"},
      {Field::CtrMat, 0, "4,34"}, {Field::RedPrima, 0, "17.600,92"},
      {Field::CtrPrima, 0, "3.693,18"}, {Field::AliqPrima, 0, "20,98"},
      {Field::RedSeconda, 0, "3.440,83"}, {Field::CtrSeconda, 0, "756,39"},
      {Field::AliqSeconda, 0, "21,98"}, {Field::TotaleCtrB, 0, "4.449,57"},
      {Field::Minimale, 1, "15.357,00"}, {Field::CtrMinimale, 1, "3.008,40"},
      {Field::CtrMat, 1, "7,44"}, {Field::RedPrima, 1, "4.643,00"}, {Field::CtrPrima, 1, "909,56"},
      {Field::AliqPrima, 1, "19,59"}, {Field::RedSeconda, 1, "0,00"},
      {Field::CtrSeconda, 1, "0,00"}, {Field::AliqSeconda, 1, "0,00"},
      {Field::TotaleCtrB, 1, "909,56"}},
     {}},
    // 12 of 12 months as a pensioner halve the contributions, 6 of 12 take a quarter off;
    // maternity is not reduced
    {"ArtPensioners", false, false, false, 10,
     {{"12", "12", "", "50000"}, {"12", "6", "", "50000"}},
     {{Field::CtrMinimale, 0, "1.670,10"}, {Field::CtrMat, 0, "7,44"},
      {Field::CtrPrima, 0, "3.281,32"}, {Field::CtrSeconda, 0, "508,47"},
      {Field::AliqPrima, 0, "10,88"}, {Field::AliqSeconda, 0, "11,38"},
      {Field::TotaleCtrA, 0, "1.677,54"}, {Field::TotaleCtrB, 0, "3.789,79"},
      {Field::TotaleCtrG, 0, "5.467,33"}, {Field::CtrMinimale, 1, "2.505,15"},
      {Field::CtrMat, 1, "7,44"}, {Field::CtrPrima, 1, "4.921,97"},
      {Field::CtrSeconda, 1, "762,70"}, {Field::AliqPrima, 1, "16,31"},
      {Field::AliqSeconda, 1, "17,06"}, {Field::TotaleCtrA, 1, "2.512,59"},
      {Field::TotaleCtrB, 1, "5.684,67"}, {Field::TotaleCtrG, 1, "8.197,26"},
      {Field::SingAcc, 0, "1.894,90"}, {Field::CongMin, 0, "+835,05"},
      {Field::CongEcced, 0, "+1.894,88"}},
     {}},
    // the reduction works on the rounded amounts and rounds again: 3.340,20 x 0.875 is
    // 2.922,675, a half cent (2922.67499... as a double); with no band the contributions stay zero
    {"ArtPensionerBelowMinimale", false, false, false, 10,
     {{"12", "3", "", "15358"}, {"9", "9", "", "10000"}},
     {{Field::CtrMinimale, 0, "2.922,68"}, {Field::CtrMat, 0, "7,44"},
      {Field::CtrPrima, 0, "0,19"}, {Field::AliqPrima, 0, "19,00"}, {Field::CtrSeconda, 0, "0,00"},
      {Field::TotaleCtrA, 0, "2.930,12"}, {Field::TotaleCtrG, 0, "2.930,31"},
      {Field::CtrMinimale, 1, "1.252,58"}, {Field::CtrMat, 1, "5,58"},
      {Field::CtrPrima, 1, "0,00"}, {Field::AliqPrima, 1, "0,00"}, {Field::CtrSeconda, 1, "0,00"},
      {Field::TotaleCtrA, 1, "1.258,16"}, {Field::TotaleCtrG, 1, "1.258,16"}},
     {NoticeSaldo("11.517,75")}},
    // empty or zero income: notice in both blocks, every field written
    {"ArtIncomeEmpty", false, false, false, 10,
     {{"12", "", "", ""}, {"12", "", "", "0"}},
     {{Field::RedPrima, 0, "0,00"}, {Field::CtrPrima, 0, "0,00"}, {Field::AliqPrima, 0, "0,00"},
      {Field::RedSeconda, 0, "0,00"}, {Field::CtrSeconda, 0, "0,00"},
      {Field::AliqSeconda, 0, "0,00"}, {Field::TotaleRedB, 0, "0,00"},
      {Field::TotaleRedG, 0, "15.357,00"}, {Field::TotaleCtrB, 0, "0,00"},
      {Field::RedPrima, 1, "0,00"}, {Field::CtrPrima, 1, "0,00"}, {Field::AliqPrima, 1, "0,00"},
      {Field::RedSeconda, 1, "0,00"}, {Field::CtrSeconda, 1, "0,00"},
      {Field::AliqSeconda, 1, "0,00"}, {Field::TotaleRedB, 1, "0,00"},
      {Field::TotaleRedG, 1, "15.357,00"}, {Field::TotaleCtrB, 1, "0,00"},
      {Field::SingAcc, 0, "0,00"}, {Field::CongEcced, 0, "+0,00"}},
     {NoticeAcconto("15.357,00"), NoticeSaldo("15.357,00")}},
    // no months worked: everything zero, notice only for the zero income
    {"ArtNoMonths", false, false, false, 10,
     {{"", "", "", "1000"}, {"0", "", "0", ""}},
     {{Field::Contrib, 0, "0,00"}, {Field::Minimale, 0, "0,00"}, {Field::CtrMinimale, 0, "0,00"},
      {Field::CtrMat, 0, "0,00"}, {Field::RedPrima, 0, "0,00"}, {Field::CtrPrima, 0, "0,00"},
      {Field::RedSeconda, 0, "0,00"}, {Field::CtrSeconda, 0, "0,00"},
      {Field::AliqPrima, 0, "0,00"}, {Field::AliqSeconda, 0, "0,00"},
      {Field::TotaleCtrA, 0, "0,00"}, {Field::TotaleRedB, 0, "0,00"},
      {Field::TotaleCtrB, 0, "0,00"}, {Field::TotaleRedG, 0, "0,00"},
      {Field::TotaleCtrG, 0, "0,00"}, {Field::Contrib, 1, "0,00"}, {Field::Minimale, 1, "0,00"},
      {Field::CtrMinimale, 1, "0,00"}, {Field::CtrMat, 1, "0,00"}, {Field::RedPrima, 1, "0,00"},
      {Field::CtrPrima, 1, "0,00"}, {Field::RedSeconda, 1, "0,00"}, {Field::CtrSeconda, 1, "0,00"},
      {Field::AliqPrima, 1, "0,00"}, {Field::AliqSeconda, 1, "0,00"},
      {Field::TotaleCtrA, 1, "0,00"}, {Field::TotaleRedB, 1, "0,00"},
      {Field::TotaleCtrB, 1, "0,00"}, {Field::TotaleRedG, 1, "0,00"},
      {Field::TotaleCtrG, 1, "0,00"}, {Field::SingAcc, 0, "0,00"}, {Field::CongMin, 0, "+0,00"},
      {Field::CongEcced, 0, "+0,00"}},
     {NoticeSaldo("0,00")}},
    // no months worked without seniority: the whole income in the second band at the owner rate
    {"ArtNoMonthsNoAnz", false, true, false, 10,
     {{"", "", "", "1000"}, {"0", "0", "0", "99035"}},
     {{Field::Minimale, 0, "0,00"}, {Field::CtrMinimale, 0, "0,00"}, {Field::CtrMat, 0, "0,00"},
      {Field::RedPrima, 0, "0,00"}, {Field::CtrPrima, 0, "0,00"}, {Field::AliqPrima, 0, "0,00"},
      {Field::RedSeconda, 0, "1.000,00"}, {Field::CtrSeconda, 0, "227,50"},
      {Field::AliqSeconda, 0, "22,75"}, {Field::TotaleRedB, 0, "1.000,00"},
      {Field::TotaleCtrB, 0, "227,50"}, {Field::TotaleRedG, 0, "1.000,00"},
      {Field::Minimale, 1, "0,00"}, {Field::CtrMinimale, 1, "0,00"}, {Field::CtrMat, 1, "0,00"},
      {Field::RedPrima, 1, "0,00"}, {Field::CtrPrima, 1, "0,00"}, {Field::AliqPrima, 1, "0,00"},
      {Field::RedSeconda, 1, "99.034,00"}, {Field::CtrSeconda, 1, "22.530,24"},
      {Field::AliqSeconda, 1, "22,75"}, {Field::TotaleRedB, 1, "99.034,00"},
      {Field::TotaleCtrB, 1, "22.530,24"}, {Field::TotaleRedG, 1, "99.034,00"},
      {Field::CongEcced, 0, "+22.302,74"}},
     {}},
    // trader with no months worked: owner rate plus aliquotaC
    {"CommNoMonthsNoAnz", true, true, false, 10,
     {{"", "", "", "1000"}, {"", "", "", ""}},
     {{Field::RedSeconda, 0, "1.000,00"}, {Field::CtrSeconda, 0, "228,40"},
      {Field::AliqSeconda, 0, "22,84"}, {Field::TotaleCtrB, 0, "228,40"},
      {Field::RedSeconda, 1, "0,00"}, {Field::CtrSeconda, 1, "0,00"},
      {Field::AliqSeconda, 1, "0,00"}, {Field::TotaleCtrB, 1, "0,00"}},
     {NoticeSaldo("0,00")}},
    // an older year for a trader
    {"Comm2003", true, false, false, 0,
     {{"12", "", "", "40000"}, {"12", "", "", "70000"}},
     {{Field::Contrib, 0, "4.742,19"}, {Field::Minimale, 0, "12.590,00"},
      {Field::CtrMinimale, 0, "2.164,20"}, {Field::CtrMat, 0, "7,44"},
      {Field::RedPrima, 0, "24.369,00"}, {Field::CtrPrima, 0, "4.189,03"},
      {Field::RedSeconda, 0, "3.041,00"}, {Field::CtrSeconda, 0, "553,16"},
      {Field::AliqPrima, 0, "17,19"}, {Field::AliqSeconda, 0, "18,19"},
      {Field::TotaleCtrA, 0, "2.171,64"}, {Field::TotaleRedB, 0, "27.410,00"},
      {Field::TotaleCtrB, 0, "4.742,19"}, {Field::TotaleRedG, 0, "40.000,00"},
      {Field::TotaleCtrG, 0, "6.913,83"}, {Field::Contrib, 1, "8.670,86"},
      {Field::Minimale, 1, "12.590,00"}, {Field::CtrMinimale, 1, "2.164,20"},
      {Field::CtrMat, 1, "7,44"}, {Field::RedPrima, 1, "24.369,00"},
      {Field::CtrPrima, 1, "4.189,03"}, {Field::RedSeconda, 1, "24.639,00"},
      {Field::CtrSeconda, 1, "4.481,83"}, {Field::AliqPrima, 1, "17,19"},
      {Field::AliqSeconda, 1, "18,19"}, {Field::TotaleCtrA, 1, "2.171,64"},
      {Field::TotaleRedB, 1, "49.008,00"}, {Field::TotaleCtrB, 1, "8.670,86"},
      {Field::TotaleRedG, 1, "61.598,00"}, {Field::TotaleCtrG, 1, "10.842,50"},
      {Field::SingAcc, 0, "2.371,10"}, {Field::CongMin, 0, "+0,00"},
      {Field::CongEcced, 0, "+3.928,67"}},
     {}},
    // 2007 artisan, ten months of which four as a pensioner
    {"Art2007Pensioner", false, false, false, 4,
     {{"10", "4", "", "30000"}, {"12", "", "", "13598"}},
     {{Field::Minimale, 0, "11.331,67"}, {Field::CtrMinimale, 0, "1.767,76"},
      {Field::CtrMat, 0, "6,20"}, {Field::RedPrima, 0, "18.668,33"},
      {Field::CtrPrima, 0, "2.912,26"}, {Field::AliqPrima, 0, "15,60"},
      {Field::TotaleCtrA, 0, "1.773,96"}, {Field::TotaleCtrB, 0, "2.912,26"},
      {Field::TotaleCtrG, 0, "4.686,22"}, {Field::Minimale, 1, "13.598,00"},
      {Field::CtrMinimale, 1, "2.651,64"}, {Field::CtrMat, 1, "7,44"},
      {Field::RedPrima, 1, "0,00"}, {Field::CtrPrima, 1, "0,00"}, {Field::AliqPrima, 1, "0,00"},
      {Field::TotaleCtrA, 1, "2.659,08"}, {Field::TotaleCtrB, 1, "0,00"},
      {Field::TotaleCtrG, 1, "2.659,08"}, {Field::SingAcc, 0, "1.456,13"},
      {Field::CongMin, 0, "+885,12"}, {Field::CongEcced, 0, "-2.912,26"}},
     {NoticeSaldo("13.598,00")}},
    // the balance block larger: both balancing amounts with a plus sign
    {"ArtBalancesPositive", false, false, false, 10,
     {{"6", "", "", "20000"}, {"12", "", "", "60000"}},
     {{Field::TotaleCtrA, 0, "1.673,82"}, {Field::TotaleCtrB, 0, "2.679,93"},
      {Field::TotaleCtrA, 1, "3.347,64"}, {Field::TotaleCtrB, 1, "9.854,56"},
      {Field::SingAcc, 0, "1.339,97"}, {Field::CongMin, 0, "+1.673,82"},
      {Field::CongEcced, 0, "+7.174,63"}},
     {}},
    // the advance block larger: both balancing amounts negative
    {"ArtBalancesNegative", false, false, false, 10,
     {{"12", "", "", "60000"}, {"6", "", "", "20000"}},
     {{Field::TotaleCtrA, 0, "3.347,64"}, {Field::TotaleCtrB, 0, "9.854,56"},
      {Field::TotaleCtrA, 1, "1.673,82"}, {Field::TotaleCtrB, 1, "2.679,93"},
      {Field::SingAcc, 0, "4.927,28"}, {Field::CongMin, 0, "-1.673,82"},
      {Field::CongEcced, 0, "-7.174,63"}},
     {}},
    // band contributions on an exact half cent (0.435, 0.455) round up
    {"ArtHalfCents", false, false, false, 10,
     {{"12", "", "", "15359"}, {"12", "", "", "45532"}},
     {{Field::RedPrima, 0, "2,00"}, {Field::CtrPrima, 0, "0,44"}, {Field::AliqPrima, 0, "22,00"},
      {Field::RedSeconda, 0, "0,00"}, {Field::CtrSeconda, 0, "0,00"},
      {Field::AliqSeconda, 0, "0,00"}, {Field::TotaleCtrB, 0, "0,44"},
      {Field::RedPrima, 1, "30.173,00"}, {Field::CtrPrima, 1, "6.562,63"},
      {Field::AliqPrima, 1, "21,75"}, {Field::RedSeconda, 1, "2,00"},
      {Field::CtrSeconda, 1, "0,46"}, {Field::AliqSeconda, 1, "23,00"},
      {Field::TotaleCtrB, 1, "6.563,09"}, {Field::SingAcc, 0, "0,22"},
      {Field::CongEcced, 0, "+6.562,65"}},
     {}},
    // exact half cents that binary noise used to round toward zero
    {"HalfCent2003CollaboratorFirstBand", false, false, true, 0,
     {{"0", "", "1", "1105"}, {"12", "", "", "20000"}},
     {{Field::CtrPrima, 0, "7,71"}}, {}},
    {"HalfCent2007MixedMonthsFirstBand", false, false, true, 4,
     {{"12", "", "", "20000"}, {"2", "", "6", "9.066,00"}},
     {{Field::CtrPrima, 1, "0,12"}}, {}},
    {"HalfCent2008CollaboratorSecondBand", false, false, true, 5,
     {{"0", "", "1", "3398"}, {"12", "", "", "20000"}},
     {{Field::CtrSeconda, 0, "0,17"}}, {}},
    {"HalfCent2007CollaboratorFirstBand", false, false, true, 4,
     {{"0", "", "4", "4633"}, {"12", "", "", "20000"}},
     {{Field::CtrPrima, 0, "16,56"}}, {}},
    {"HalfCent2010PensionerNoSenioritySecondBand", false, true, true, 7,
     {{"12", "", "", "20000"}, {"7", "1", "", "29.459,50"}},
     {{Field::CtrSeconda, 1, "925,70"}}, {}},
  };
  // clang-format on
  return cases;
}
