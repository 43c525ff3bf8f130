// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "scoretable/read_scores.h"
#include "scoretable/score_error.h"
#include "testsupport/error_text.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

struct ValidCase {
  const char* text;
  std::int32_t value;
};

// An optional sign comes first, then an optional base prefix, then the digits: $, x or 0x for base
// 16, % for base 2, & for base 8. So "&17" is 1 * 8 + 7 = 15, and "-$A" is -10. Leading zeros
// never count as overflow, however many there are.
TEST(StrToInt, ConvertsEveryAcceptedForm) {
  const ValidCase cases[] = {
      {"5", 5},
      {"0", 0},
      {"-0", 0},
      {"-5", -5},
      {"+7", 7},
      {"007", 7},
      {"999", 999},
      {"$FF", 255},
      {"$ff", 255},
      {"$aB", 171},
      {"x1f", 31},
      {"X1F", 31},
      {"0x1F", 31},
      {"0X1F", 31},
      {"0x0", 0},
      {"%101", 5},
      {"%0", 0},
      {"&17", 15},
      {"-$A", -10},
      {"+%11", 3},
      {"-&7", -7},
      {"-0x10", -16},
      {"00000000000000000000005", 5},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"$7FFFFFFF", std::numeric_limits<std::int32_t>::max()},
      {"-$80000000", std::numeric_limits<std::int32_t>::min()},
      {"%1111111111111111111111111111111", std::numeric_limits<std::int32_t>::max()},
      {"&17777777777", std::numeric_limits<std::int32_t>::max()},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

// The range is checked with the sign applied: "-$80000000" is accepted as the minimum, while
// "$80000000" is one above the maximum and refused. "$FFFFFFFF" is likewise refused, not wrapped
// to -1. Blanks are not trimmed, a second sign is an error, and a digit must fit its base, as "%2"
// and "&8" show.
TEST(StrToInt, RejectsAnythingElseWithTheTextInTheMessage) {
  const char* const cases[] = {
      "",
      "+",
      "-",
      "$",
      "x",
      "X",
      "0x",
      "0X",
      "%",
      "&",
      "-$",
      "+0x",
      "1 2",
      " 5",
      "5 ",
      "\t5",
      "%2",
      "&8",
      "1a",
      "ff",
      "0x1G",
      "$G",
      "--1",
      "+-1",
      "-+1",
      "$-1",
      "0b1",
      "1e3",
      "1.0",
      "00x1",
      "x0x1",
      "$$1",
      "99999999999",
      "2147483648",
      "-2147483649",
      "$80000000",
      "$FFFFFFFF",
      "-$80000001",
      "%100000000000000000000000000000000",
      "99999999999999999999999999",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // The text is quoted unchanged, so the empty string gives a message that starts with two quote
    // marks.
    const std::string quoted = std::string("\"").append(text).append("\"");
    EXPECT_EQ(ErrorText<ConversionError>([&] { StrToInt(text); }),
              quoted + " is an invalid integer");
  }
}

}  // namespace
}  // namespace tessaline
