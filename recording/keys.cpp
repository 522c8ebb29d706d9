/*
 * Turns key tokens into character, extended-code and flag bytes. kKeyNames is indexed by extended
 * code, kSpecialKeys maps a few names to characters, and kScanCodes, built by build_scan_codes,
 * gives characters their scan codes. lookup_key_name tries an extended key name, then a special
 * name, then the control form, then the token's first character; except for extended names the
 * scan code follows from the resulting character, and Alt or Ctrl flags come from the token's
 * opening letters.
 */
#include "recording/keys.h"

#include "recording/ascii.h"

namespace vsr::rec {

// An entry's index is its extended code; the search takes the first match, so the token "<>"
// resolves to code 0.
const std::array<std::string_view, kKeyNameCount> kKeyNames = {
    // 0x00 - 0x0F
    "<>", "<>", "<>", "<>", "<>", "<>", "<>", "<>",
    "<>", "<>", "<>", "<>", "<>", "<>", "<>", "<Shft-Tab>",
    // 0x10 - 0x1F
    "<Alt-Q>", "<Alt-W>", "<Alt-E>", "<Alt-R>", "<Alt-T>", "<Alt-Y>", "<Alt-U>", "<Alt-I>",
    "<Alt-O>", "<Alt-P>", "<>", "<>", "<>", "<>", "<Alt-A>", "<Alt-S>",
    // 0x20 - 0x2F
    "<Alt-D>", "<Alt-F>", "<Alt-G>", "<Alt-H>", "<Alt-J>", "<Alt-K>", "<Alt-L>", "<>",
    "<>", "<>", "<>", "<>", "<Alt-Z>", "<Alt-X>", "<Alt-C>", "<Alt-V>",
    // 0x30 - 0x3F
    "<Alt-B>", "<Alt-N>", "<Alt-M>", "<>", "<>", "<>", "<>", "<>",
    "<>", "<>", "<>", "<F1>", "<F2>", "<F3>", "<F4>", "<F5>",
    // 0x40 - 0x4F
    "<F6>", "<F7>", "<F8>", "<F9>", "<F10>", "<>", "<>", "<Home>",
    "<Up>", "<PgUp>", "<>", "<Left>", "<>", "<Right>", "<>", "<End>",
    // 0x50 - 0x5F
    "<Down>", "<PgDwn>", "<Insert>", "<Delete>", "<Shft-F1>", "<Shft-F2>", "<Shft-F3>", "<Shft-F4>",
    "<Shft-F5>", "<Shft-F6>", "<Shft-F7>", "<Shft-F8>", "<Shft-F9>", "<Shft-F10>", "<Ctrl-F1>", "<Ctrl-F2>",
    // 0x60 - 0x6F
    "<Ctrl-F3>", "<Ctrl-F4>", "<Ctrl-F5>", "<Ctrl-F6>", "<Ctrl-F7>", "<Ctrl-F8>", "<Ctrl-F9>", "<Ctrl-F10>",
    "<Alt-F1>", "<Alt-F2>", "<Alt-F3>", "<Alt-F4>", "<Alt-F5>", "<Alt-F6>", "<Alt-F7>", "<Alt-F8>",
    // 0x70 - 0x7F
    "<Alt-F9>", "<Alt-F10>", "<>", "<Ctrl-Left>", "<Ctrl-Right>", "<Ctrl-End>", "<Ctrl-PgDwn>", "<Ctrl-Home>",
    "<Alt-1>", "<Alt-2>", "<Alt-3>", "<Alt-4>", "<Alt-5>", "<Alt-6>", "<Alt-7>", "<Alt-8>",
    // 0x80 - 0x8C
    "<Alt-9>", "<Alt-0>", "<Alt-->", "<Alt-=>", "<Ctrl-PgUp>", "<F11>", "<F12>", "<Shft-F11>",
    "<Shft-F12>", "<Ctrl-F11>", "<Ctrl-F12>", "<Alt-F11>", "<Alt-F12>",
};

namespace {

constexpr std::array<std::uint8_t, 26> kLetterCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A-M
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N-Z
};

constexpr std::array<std::uint8_t, kScanCodeCount> build_scan_codes() {
  std::array<std::uint8_t, kScanCodeCount> t{};
  for (int i = 0; i < 26; ++i) {
    t[0x01 + i] = kLetterCodes[i];  // Ctrl-A .. Ctrl-Z share their letter's key
    t['A' + i] = kLetterCodes[i];
    t['a' + i] = kLetterCodes[i];
  }
  t[0x08] = 0x0E;  // Backspace
  t[0x09] = 0x0F;  // Tab
  t[0x0D] = 0x1C;  // Enter
  t[0x1B] = 0x01;  // Esc
  t[' '] = 0x39;
  // Digits 1 to 9 get 0x02 to 0x0A in order, and 0 follows 9 with 0x0B.
  for (int d = 1; d <= 9; ++d) t['0' + d] = static_cast<std::uint8_t>(0x01 + d);
  t['0'] = 0x0B;
  t['\''] = 0x28;
  t['*'] = 0x37;
  t['+'] = 0x4E;
  t[','] = 0x33;
  t['-'] = 0x0C;
  t['.'] = 0x34;
  t['/'] = 0x35;
  t[';'] = 0x27;
  t['='] = 0x0D;
  t['['] = 0x1A;
  t['\\'] = 0x2B;
  t[']'] = 0x1B;
  t['`'] = 0x29;
  return t;
}

}  // namespace

const std::array<std::uint8_t, kScanCodeCount> kScanCodes = build_scan_codes();

const std::array<SpecialKey, 6> kSpecialKeys = {{
    {"<BS>", 0x08},
    {"<SP>", 0x20},
    {"<Tab>", 0x09},
    {"<LF>", 0x0A},
    {"<CR>", 0x0D},
    {"<Esc>", 0x1B},
}};

// Gives 0 both for characters past the table and for characters the table leaves unset.
std::uint8_t scan_code(std::uint8_t character) {
  return character < kScanCodeCount ? kScanCodes[character] : 0;
}

std::uint8_t key_prefix_flags(std::string_view token) {
  // Needs '<' and two more characters; only the two letters after '<' are compared, case ignored,
  // so "<Alt-F1>" gives kAltFlag and "<ctrl-x>" kCtrlFlag.
  if (token.size() < 3 || token[0] != '<') return 0;
  const std::string_view next = token.substr(1, 2);
  if (iequals(next, "AL")) return kAltFlag;
  if (iequals(next, "CT")) return kCtrlFlag;
  return 0;
}

KeyCodes lookup_key_name(std::string_view token, bool flag_string_given) {
  KeyCodes codes;
  bool named = false;
  for (std::size_t ext = 0; ext < kKeyNameCount; ++ext) {
    if (iequals(token, kKeyNames[ext])) {
      codes.extended = static_cast<std::uint8_t>(ext);
      named = true;
      break;
    }
  }
  if (!named) {
    bool special = false;
    for (const SpecialKey& key : kSpecialKeys) {
      if (iequals(token, key.name)) {
        codes.character = key.character;
        special = true;
        break;
      }
    }
    if (!special) {
      if (istarts_with(token, kCtrlFormPrefix)) {
        const std::size_t at = kCtrlFormPrefix.size();
        const char c = at < token.size() ? token[at] : '\0';
        // Keeps the low five bits, so both cases of a letter give the same control character, e.g.
        // 'C' (0x43) and 'c' (0x63) both give 0x03; a missing character gives 0.
        codes.character = static_cast<std::uint8_t>(static_cast<unsigned char>(c) & 0x1F);
        if (!flag_string_given) codes.flags |= kCtrlFlag;
      } else {
        const char c = token.empty() ? '\0' : token[0];
        codes.character = static_cast<std::uint8_t>(c);
        // Only an upper-case ASCII letter gets the shift flag; it shares its scan code with the
        // lower-case letter.
        if (c >= 'A' && c <= 'Z' && !flag_string_given) codes.flags |= kShiftFlag;
      }
    }
    codes.extended = scan_code(codes.character);
  }
  // Added after the other branches, so a named key like "<Alt-F1>" carries both its extended code
  // and kAltFlag; with a flag string given, no flag is added here or above.
  if (!flag_string_given) codes.flags |= key_prefix_flags(token);
  return codes;
}

}  // namespace vsr::rec
