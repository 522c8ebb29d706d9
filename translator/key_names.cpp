#include "translator/key_names.h"

#include <vector>

#include "recording/keys.h"

namespace vsr::list {
namespace {

constexpr std::uint8_t kExtendedMarker = 0xE0;  // a key named by its extended code

bool reads_back_as(const std::string& token, const rec::KeyCodes& wanted) {
  return rec::lookup_key_name(token, false) == wanted;
}

// Every token that can stand for a key in a directive, in order of
// preference: table names, special names, Ctrl forms, single characters,
// and the names in angle brackets that type "<" with Alt or Ctrl.
std::vector<std::string> key_tokens() {
  std::vector<std::string> tokens;
  for (std::string_view name : rec::kKeyNames) tokens.emplace_back(name);
  for (const rec::SpecialKey& key : rec::kSpecialKeys) tokens.emplace_back(key.name);
  for (int c = '@'; c <= '_'; ++c)
    tokens.push_back(std::string(rec::kCtrlFormPrefix) + static_cast<char>(c) + ">");
  for (int c = 0x21; c <= 0xFF; ++c) tokens.emplace_back(1, static_cast<char>(c));
  tokens.emplace_back("<Alt>");
  tokens.emplace_back("<Ctrl>");
  return tokens;
}

}  // namespace

std::string name_key(std::uint8_t character, std::uint8_t extended) {
  if (character == 0 || character == kExtendedMarker) {
    if (extended < rec::kKeyNameCount) return std::string(rec::kKeyNames[extended]);
    return "<?>";
  }
  for (const rec::SpecialKey& key : rec::kSpecialKeys)
    if (key.character == character) return std::string(key.name);
  if (character < 0x20)
    return std::string(rec::kCtrlFormPrefix) + static_cast<char>(character + 0x40) + ">";
  return std::string(1, static_cast<char>(character));
}

std::string name_key_triplet(std::uint8_t character, std::uint8_t extended, std::uint8_t flags) {
  const rec::KeyCodes wanted{character, extended, flags};
  std::string name = name_key(character, extended);
  if (reads_back_as(name, wanted)) return name;
  static const std::vector<std::string> tokens = key_tokens();
  for (const std::string& token : tokens)
    if (reads_back_as(token, wanted)) return token;
  return name;
}

}  // namespace vsr::list
