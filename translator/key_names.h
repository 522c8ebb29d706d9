// Names of keys in a listing, from the key tables the compiler reads them
// with.
#pragma once

#include <cstdint>
#include <string>

namespace vsr::list {

// The name of a key by its character code and extended code: the special
// name or Ctrl form of a control character, the character itself, or for
// character code 0 or 0xE0 the key name table's entry ("<?>" past it).
std::string name_key(std::uint8_t character, std::uint8_t extended);

// A name that the compiler reads back as exactly this key triplet, flags
// included (a Ctrl-M with the Ctrl bit is <Ctrl-M>, not <CR>); name_key's
// name when no key token gives the triplet.
std::string name_key_triplet(std::uint8_t character, std::uint8_t extended, std::uint8_t flags);

}  // namespace vsr::list
