/*
 * Tests ControllaErrori, which judges the owner, pensioner and collaborator month texts of two
 * blocks and returns the message of the first rule that fails, or nothing when both blocks pass.
 * Each case gives both blocks and the expected message. Within a block the rules run in order:
 * pensioner months above owner months, any count above 12, owner plus collaborator months above
 * 12, then pensioner and collaborator months together. Block 0 is judged before block 1. Texts are
 * judged as read: fractions are not rounded, non-numeric text counts as zero and a leading number
 * is taken.
 */
#include "rules/Checks.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace {

using quotavia::BlockMonths;

// The messages are compared byte for byte with the result, so any change to their wording must be
// made here as well.
const char* const kPensOverTit = "I mesi da pensionato sono superiori ai mesi da titolare";
const char* const kOver12 = "È stato indicato un valore di mesi superiore a 12";
const char* const kSumOver12 = "La somma dei mesi tra titolare e collaboratore supera 12";
const char* const kPensAndColl =
    "Sono presenti sia mesi da pensionato ultra 65enne che da collaboratore di età inferiore a 21 "
    "anni";

// One row: the two blocks and the message of the first rule expected to fail.
struct CheckCase {
  const char* name;
  BlockMonths block0;  // owner, pensioner, collaborator months
  BlockMonths block1;
  const char* message;  // nullptr: both blocks pass
};

// Makes GoogleTest print a case by its name.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Twelve owner months pass every rule, so this block stands beside the one under test.
const BlockMonths kYear{"12", "", ""};
const BlockMonths kEmpty{"", "", ""};

class ControllaErrori : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ControllaErrori, ReportsTheFirstRuleThatFails) {
  const CheckCase& c = GetParam();
  // Both blocks are passed in order, and the result holds a message only when some rule fails.
  const std::optional<std::string> got = quotavia::ControllaErrori({c.block0, c.block1});
  if (c.message == nullptr) {
    // The streamed *got is evaluated only when the check fails, that is when got holds a value.
    EXPECT_FALSE(got.has_value()) << *got;
  } else {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.message);
  }
}

// Worked cases: {"12", "", "-13"} passes, since rule 3 sums 12 + -13 = -1. {"-1", "", ""} fails
// rule 1, as an empty pensioner 0 is above -1. {"12", "1", "-1"} passes rule 4, which needs both
// counts above zero. {"5", "0.1", "0.1"} fails rule 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllaErrori,
    ::testing::Values(
        // consistent entries
        CheckCase{"AllEmpty", kEmpty, kEmpty, nullptr},
        CheckCase{"AllZero", {"0", "0", "0"}, {"0", "0", "0"}, nullptr},
        CheckCase{"TwelveOwnerMonths", kYear, kYear, nullptr},
        CheckCase{"AllMonthsAsPensioner", {"12", "12", ""}, kYear, nullptr},
        CheckCase{"OwnerAndCollaboratorMakeTwelve", {"6", "", "6"}, kYear, nullptr},
        CheckCase{"TwelveCollaboratorMonths", {"", "", "12"}, {"0", "", "12"}, nullptr},
        // rule 1: more pensioner than owner months
        CheckCase{"PensionerWithoutOwnerMonths", {"", "1", ""}, kYear, kPensOverTit},
        CheckCase{"PensionerWithZeroOwnerMonths", {"0", "1", ""}, kYear, kPensOverTit},
        CheckCase{"PensionerOneAboveOwner", {"5", "6", ""}, kYear, kPensOverTit},
        CheckCase{"Rule1BeforeRule2", {"12", "13", ""}, kYear, kPensOverTit},
        // rule 2: a count above 12
        CheckCase{"OwnerAndPensionerThirteen", {"13", "13", ""}, kYear, kOver12},
        CheckCase{"OwnerThirteen", {"13", "", ""}, kYear, kOver12},
        CheckCase{"CollaboratorThirteen", {"", "", "13"}, kYear, kOver12},
        CheckCase{"Rule2BeforeRule3", {"13", "", "1"}, kYear, kOver12},
        CheckCase{"HugeOwnerMonths", {"99999999999999999999", "", ""}, kYear, kOver12},
        // rule 3: owner plus collaborator months above 12
        CheckCase{"OwnerSevenCollaboratorSix", {"7", "", "6"}, kYear, kSumOver12},
        CheckCase{"Rule3BeforeRule4", {"12", "1", "1"}, kYear, kSumOver12},
        // rule 4: pensioner and young collaborator months together
        CheckCase{"PensionerAndCollaborator", {"5", "1", "1"}, kYear, kPensAndColl},
        // the blocks in order: block 0 decides, block 1 is tested only when it passes
        CheckCase{"Block0FailureHidesBlock1", {"13", "", ""}, {"5", "6", ""}, kOver12},
        CheckCase{"Block0Rule4BeforeBlock1Rule1", {"5", "1", "1"}, {"", "1", ""}, kPensAndColl},
        CheckCase{"Block1Rule1", kYear, {"5", "6", ""}, kPensOverTit},
        CheckCase{"Block1Rule2", kEmpty, {"", "", "13"}, kOver12},
        CheckCase{"Block1Rule3", kYear, {"7", "", "6"}, kSumOver12},
        CheckCase{"Block1Rule4", kYear, {"5", "1", "1"}, kPensAndColl},
        // values as read, not rounded to whole months
        CheckCase{"FractionAboveTwelve", {"12.5", "", ""}, kYear, kOver12},
        CheckCase{"FractionsSummingAboveTwelve", {"6.4", "", "6.4"}, kYear, kSumOver12},
        CheckCase{"FractionsSummingToTwelve", {"6.5", "", "5.5"}, kYear, nullptr},
        CheckCase{"PensionerFractionAboveOwner", {"0.5", "0.6", ""}, kYear, kPensOverTit},
        CheckCase{"SmallFractionsTogether", {"5", "0.1", "0.1"}, kYear, kPensAndColl},
        CheckCase{"FractionalSumJustOver", {"12", "0.4", "0.4"}, kYear, kSumOver12},
        // negative and non-numeric texts, judged by the same rules
        CheckCase{"NegativeOwner", {"-1", "", ""}, kYear, kPensOverTit},
        CheckCase{"NegativeOwnerAndPensioner", {"-3", "-3", ""}, kYear, nullptr},
        CheckCase{"NegativeCollaborator", {"5", "", "-5"}, kYear, nullptr},
        CheckCase{"PensionerWithNegativeCollaborator", {"12", "1", "-1"}, kYear, nullptr},
        CheckCase{"NegativeSumWithTwelve", {"12", "", "-13"}, kYear, nullptr},
        CheckCase{"TextReadsAsZero", {"abc", "1", ""}, kYear, kPensOverTit},
        CheckCase{"LeadingNumberCounts", {"13abc", "", ""}, kYear, kOver12}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
