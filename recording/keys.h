// The key vocabulary shared by compiler and translator: the key name table
// (by extended code), the scan code table (by character code), the special
// names of control characters, the Ctrl form and the shift-state flags.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vsr::rec {

// Shift-state bits of a key record's flags byte (BIOS keyboard status).
inline constexpr std::uint8_t kShiftFlag = 0x02;
inline constexpr std::uint8_t kCtrlFlag = 0x04;
inline constexpr std::uint8_t kAltFlag = 0x08;

// Key names by extended code 0x00 to 0x8C; unnamed codes hold "<>".
inline constexpr std::size_t kKeyNameCount = 141;
inline constexpr std::size_t kKeyNameMaxLength = 12;
extern const std::array<std::string_view, kKeyNameCount> kKeyNames;
inline constexpr std::string_view kUnnamedKey = "<>";

// Extended code of the unshifted US key that types each character 0 to 127.
inline constexpr std::size_t kScanCodeCount = 128;
extern const std::array<std::uint8_t, kScanCodeCount> kScanCodes;

// Names of control characters in scripts: <BS> <SP> <Tab> <LF> <CR> <Esc>.
struct SpecialKey {
  std::string_view name;
  std::uint8_t character;
};
extern const std::array<SpecialKey, 6> kSpecialKeys;

// "<Ctrl-x>" names the control character x & 0x1F unless the table has it.
inline constexpr std::string_view kCtrlFormPrefix = "<Ctrl-";

// Codes and flag bits of one key.
struct KeyCodes {
  std::uint8_t character = 0;
  std::uint8_t extended = 0;
  std::uint8_t flags = 0;
  bool operator==(const KeyCodes&) const = default;
};

// The extended code that types `character`. Characters 128 to 255 have no
// key on the US keyboard the table describes and give 0, the code readers
// take for "no scan code".
std::uint8_t scan_code(std::uint8_t character);

// Turns a key token into codes. `flag_string_given` says that the line gives
// the whole flags byte itself, in which case no flag bits are returned.
KeyCodes lookup_key_name(std::string_view token, bool flag_string_given);

// Default flags of a token: Alt for "<AL...", else Ctrl for "<CT...".
std::uint8_t key_prefix_flags(std::string_view token);

}  // namespace vsr::rec
