// The key tables and the lookup that turns a key token into codes.
#include "recording/keys.h"

#include <gtest/gtest.h>

namespace vsr::rec {
namespace {

// Every one of the 141 slots must be non-empty and at most kKeyNameMaxLength characters long;
// unnamed codes pass because they hold "<>".
TEST(KeyNames, TableHasEveryNameInItsPlace) {
  for (std::size_t i = 0; i < kKeyNameCount; ++i) {
    EXPECT_FALSE(kKeyNames[i].empty()) << i;
    EXPECT_LE(kKeyNames[i].size(), kKeyNameMaxLength) << i;
  }
  struct Expected {
    std::uint8_t code;
    std::string_view name;
  };
  // Samples sit at the ends of each run of names and in the gaps between runs: 0x10 and 0x19 bound
  // one Alt letter row, and 0x1A just after it and 0x72 between the Alt-F and Ctrl-arrow names
  // stay unnamed.
  const Expected samples[] = {
      {0x00, "<>"},          {0x0E, "<>"},          {0x0F, "<Shft-Tab>"}, {0x10, "<Alt-Q>"},
      {0x19, "<Alt-P>"},     {0x1A, "<>"},          {0x1E, "<Alt-A>"},    {0x26, "<Alt-L>"},
      {0x2C, "<Alt-Z>"},     {0x32, "<Alt-M>"},     {0x3B, "<F1>"},       {0x44, "<F10>"},
      {0x47, "<Home>"},      {0x49, "<PgUp>"},      {0x4B, "<Left>"},     {0x4D, "<Right>"},
      {0x4F, "<End>"},       {0x53, "<Delete>"},    {0x54, "<Shft-F1>"},  {0x5D, "<Shft-F10>"},
      {0x5E, "<Ctrl-F1>"},   {0x67, "<Ctrl-F10>"},  {0x68, "<Alt-F1>"},   {0x71, "<Alt-F10>"},
      {0x72, "<>"},          {0x73, "<Ctrl-Left>"}, {0x74, "<Ctrl-Right>"}, {0x76, "<Ctrl-PgDwn>"},
      {0x77, "<Ctrl-Home>"}, {0x78, "<Alt-1>"},     {0x81, "<Alt-0>"},    {0x82, "<Alt-->"},
      {0x83, "<Alt-=>"},     {0x84, "<Ctrl-PgUp>"}, {0x85, "<F11>"},      {0x88, "<Shft-F12>"},
      {0x8C, "<Alt-F12>"},
  };
  // The code is streamed as an int because a uint8_t would print as a raw character.
  for (const Expected& e : samples) EXPECT_EQ(kKeyNames[e.code], e.name) << int(e.code);
}

// Each character maps to the extended code of its unshifted key, so 'a', Ctrl-A and 'A' share
// 0x1E, and 'Z' and Ctrl-Z share 0x2C.
TEST(ScanCodes, TableFollowsTheUsKeyboard) {
  EXPECT_EQ(kScanCodes[0x00], 0);
  EXPECT_EQ(kScanCodes[0x01], 0x1E);  // Ctrl-A shares A's key
  EXPECT_EQ(kScanCodes[0x08], 0x0E);
  EXPECT_EQ(kScanCodes[0x09], 0x0F);
  EXPECT_EQ(kScanCodes[0x0D], 0x1C);
  EXPECT_EQ(kScanCodes[0x1A], 0x2C);
  EXPECT_EQ(kScanCodes[0x1B], 0x01);
  EXPECT_EQ(kScanCodes[' '], 0x39);
  EXPECT_EQ(kScanCodes['1'], 0x02);
  EXPECT_EQ(kScanCodes['9'], 0x0A);
  EXPECT_EQ(kScanCodes['0'], 0x0B);
  EXPECT_EQ(kScanCodes['a'], 0x1E);
  EXPECT_EQ(kScanCodes['Z'], 0x2C);
  EXPECT_EQ(kScanCodes['`'], 0x29);
  EXPECT_EQ(kScanCodes['+'], 0x4E);
  // Characters typed only with Shift have no unshifted key of their own and give 0; '+' is not
  // among them, since the table gives it 0x4E.
  for (char shifted : std::string_view("!\"#$%&():<>?@^_{|}~"))
    EXPECT_EQ(kScanCodes[static_cast<unsigned char>(shifted)], 0) << shifted;
  // DEL has no key either and reads as 0.
  EXPECT_EQ(kScanCodes[0x7F], 0);
  // Characters above 127 have no key on that keyboard.
  EXPECT_EQ(scan_code(0x80), 0);
  EXPECT_EQ(scan_code(0xFF), 0);
}

// One lookup: the token, whether the line gives its own flags byte, and the codes expected.
struct LookupCase {
  std::string_view token;
  bool flag_string;
  KeyCodes expected;
};

class Lookup : public testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, GivesCodesAndFlags) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(lookup_key_name(c.token, c.flag_string), c.expected) << c.token;
}

// Worked cases: "A" gets Shift (0x02) as a capital, but no flag when a flag string is given; "!"
// is 0x21 with no scan code; names match in any case; "<Ctrl-C>" gives 'C' & 0x1F = 0x03, 0x03's
// code 0x2E and the Ctrl flag; Shft names add no flag; an unknown name such as "<Nothing>", or a
// longer text such as "abc", yields only its first character, '<' being 0x3C with code 0; the
// empty token gives all zeros.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Lookup,
    testing::Values(LookupCase{"a", false, {0x61, 0x1E, 0x00}},
                    LookupCase{"A", false, {0x41, 0x1E, 0x02}},
                    LookupCase{"A", true, {0x41, 0x1E, 0x00}},
                    LookupCase{"!", false, {0x21, 0x00, 0x00}},
                    LookupCase{"<F1>", false, {0x00, 0x3B, 0x00}},
                    LookupCase{"<alt-x>", false, {0x00, 0x2D, 0x08}},
                    LookupCase{"<ALT-X>", false, {0x00, 0x2D, 0x08}},
                    LookupCase{"<Ctrl-Left>", false, {0x00, 0x73, 0x04}},
                    LookupCase{"<Ctrl-F1>", false, {0x00, 0x5E, 0x04}},
                    LookupCase{"<Shft-Tab>", false, {0x00, 0x0F, 0x00}},
                    LookupCase{"<Shft-F1>", false, {0x00, 0x54, 0x00}},
                    LookupCase{"<CR>", false, {0x0D, 0x1C, 0x00}},
                    LookupCase{"<cr>", false, {0x0D, 0x1C, 0x00}},
                    LookupCase{"<Esc>", false, {0x1B, 0x01, 0x00}},
                    LookupCase{"<SP>", false, {0x20, 0x39, 0x00}},
                    LookupCase{"<Ctrl-C>", false, {0x03, 0x2E, 0x04}},
                    LookupCase{"<Ctrl-C>", true, {0x03, 0x2E, 0x00}},
                    LookupCase{"<ctrl-m>", false, {0x0D, 0x1C, 0x04}},
                    LookupCase{"<Ctrl-a>", false, {0x01, 0x1E, 0x04}},
                    LookupCase{"<Ctrl-[>", false, {0x1B, 0x01, 0x04}},
                    LookupCase{"<>", false, {0x00, 0x00, 0x00}},
                    LookupCase{"<Nothing>", false, {0x3C, 0x00, 0x00}},
                    LookupCase{"<Alt-Nothing>", false, {0x3C, 0x00, 0x08}},
                    LookupCase{"abc", false, {0x61, 0x1E, 0x00}},
                    LookupCase{"\xE9", false, {0xE9, 0x00, 0x00}},
                    LookupCase{"", false, {0x00, 0x00, 0x00}}));

// Case does not matter: "<AL" gives Alt and "<CT" gives Ctrl, while a token shorter than three
// characters, or one without the leading "<", gives 0.
TEST(KeyPrefixFlags, AltBeforeCtrl) {
  EXPECT_EQ(key_prefix_flags("<Alt-X>"), kAltFlag);
  EXPECT_EQ(key_prefix_flags("<aLt"), kAltFlag);
  EXPECT_EQ(key_prefix_flags("<Ctrl-X>"), kCtrlFlag);
  EXPECT_EQ(key_prefix_flags("<ct"), kCtrlFlag);
  // Shft names get no flag bit, as the Lookup cases for <Shft-Tab> and <Shft-F1> also show.
  EXPECT_EQ(key_prefix_flags("<Shft-F1>"), 0);
  EXPECT_EQ(key_prefix_flags("Alt"), 0);
  EXPECT_EQ(key_prefix_flags("<A"), 0);
}

}  // namespace
}  // namespace vsr::rec
