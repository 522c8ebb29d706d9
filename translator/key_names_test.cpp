// Key names in listings: the names of every kind of key, and names that
// read back with the same flags.
#include "translator/key_names.h"

#include <gtest/gtest.h>

#include "recording/keys.h"

namespace vsr::list {
namespace {

TEST(NameKey, NamesEveryKindOfKey) {
  const struct {
    std::uint8_t character, extended;
    const char* name;
  } cases[] = {
      {0x08, 0x0E, "<BS>"},     {0x09, 0x0F, "<Tab>"},      {0x0A, 0x24, "<LF>"},
      {0x0D, 0x1C, "<CR>"},     {0x1B, 0x01, "<Esc>"},      {0x20, 0x39, "<SP>"},
      {0x01, 0x1E, "<Ctrl-A>"}, {0x1C, 0x2B, "<Ctrl-\\>"},  {0x1F, 0x0C, "<Ctrl-_>"},
      {'a', 0x1E, "a"},         {'$', 0x05, "$"},           {0xDF, 0x00, "\xDF"},
      {0xE1, 0x00, "\xE1"},     {0x7F, 0x0E, "\x7F"},       {0x00, 0x3B, "<F1>"},
      {0xE0, 0x48, "<Up>"},     {0x00, 0x0F, "<Shft-Tab>"}, {0x00, 0x8C, "<Alt-F12>"},
      {0x00, 0x8D, "<?>"},      {0xE0, 0xFF, "<?>"},        {0x00, 0x00, "<>"},
  };
  for (const auto& c : cases) EXPECT_EQ(name_key(c.character, c.extended), c.name);
}

TEST(NameKeyTriplet, ANameThatReadsBackWithOtherFlagsIsReplaced) {
  EXPECT_EQ(name_key_triplet(0x0D, 0x1C, 0x04), "<Ctrl-M>");
  EXPECT_EQ(name_key_triplet(0x0D, 0x1C, 0x00), "<CR>");
  EXPECT_EQ(name_key_triplet('A', 0x1E, 0x02), "A");
  EXPECT_EQ(name_key_triplet(0x3C, 0x00, 0x08), "<Alt>");
  // No token gives an F1 with the Shift bit: the plain name stands.
  EXPECT_EQ(name_key_triplet(0x00, 0x3B, 0x02), "<F1>");
}

TEST(NameKeyTriplet, EveryTripletAKeyTokenGivesComesBack) {
  std::vector<std::string> tokens;
  for (std::string_view name : rec::kKeyNames) tokens.emplace_back(name);
  for (const auto& key : rec::kSpecialKeys) tokens.emplace_back(key.name);
  for (int c = 0x21; c <= 0x7E; ++c) {
    tokens.emplace_back(1, static_cast<char>(c));
    if (c != '>') tokens.push_back(std::string("<Ctrl-") + static_cast<char>(c) + ">");
  }
  tokens.insert(tokens.end(), {"<Alt-Nothing>", "<ctrl>", "<CtlX>", "<Nothing>"});
  for (const std::string& token : tokens) {
    const rec::KeyCodes codes = rec::lookup_key_name(token, false);
    const std::string name = name_key_triplet(codes.character, codes.extended, codes.flags);
    EXPECT_EQ(rec::lookup_key_name(name, false), codes) << token << " listed as " << name;
  }
}

}  // namespace
}  // namespace vsr::list
