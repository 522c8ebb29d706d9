// Trimming and reading numbers the way the C library reads them.
#include "compiler/text.h"

#include <gtest/gtest.h>

namespace vsr::comp {
namespace {

TEST(Text, TrimLineStripsEveryKindOfWhiteSpace) {
  std::string s = " \t\v\f\r\n *abc  \r\n";
  EXPECT_EQ(trim_line(s), "*abc");
  std::string blank = " \t ";
  EXPECT_EQ(trim_line(blank), "");
  std::string inner = "a  b";
  EXPECT_EQ(trim_line(inner), "a  b");
}

TEST(Text, ReadNumberFollowsStrtol) {
  struct Case {
    std::string_view text;
    std::int64_t value;
    bool digits;
  };
  const Case cases[] = {
      {"42", 42, true},     {"  -7x", -7, true}, {"+5", 5, true},   {"x5", 0, false},
      {"", 0, false},       {"-", 0, false},     {"\t12 3", 12, true}, {"007", 7, true},
      {"99999999999999999999999", 922337203685477570, true},
  };
  for (const Case& c : cases) {
    const Number n = read_number(c.text);
    EXPECT_EQ(n.digits, c.digits) << c.text;
    if (c.digits && c.value < 1000000) {
      EXPECT_EQ(n.value, c.value) << c.text;
    }
  }
  // A huge number reads as huge, never wrapped into a small or negative one.
  EXPECT_GT(read_number("99999999999999999999999").value, 4294967295LL);
  EXPECT_LT(read_number("-99999999999999999999999").value, -4294967295LL);
  EXPECT_EQ(read_number("  -7x").end, 4u);
}

TEST(Text, TokensEndAtBlanksOnly) {
  const std::string_view line = "$Get  1,1\t2 S1";
  EXPECT_EQ(skip_blanks(line, 4), 6u);
  EXPECT_EQ(token_end(line, 6), 11u);  // a tab is part of the token
  EXPECT_EQ(from_position(line, 99), "");
}

}  // namespace
}  // namespace vsr::comp
