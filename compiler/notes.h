// The note table of $Music: note names and their one-byte codes, read by
// the compiler to encode a tune and by the translator to print it back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vsr {

struct Note {
  std::string_view name;
  std::uint8_t code;
};

// 69 entries: "R" (the rest, 0xFE), then C1 (0) to B5 (47), each code's
// sharp or natural name before its flat name. The octave digit steps up
// between G# and A, so code 8 is both "G#1" and "Ab2".
inline constexpr std::size_t kNoteCount = 69;
extern const std::array<Note, kNoteCount> kNotes;

inline constexpr std::uint8_t kRestCode = 0xFE;
inline constexpr std::uint8_t kTuneEnd = 0xFF;
// A note written as a number n (1 to 69) has code n - 1.
inline constexpr int kMaxNoteNumber = 69;

// The code of a note name, letter case ignored.
std::optional<std::uint8_t> note_code(std::string_view name);
// The first name with that code (a sharp before its flat), if any.
std::optional<std::string_view> note_name(std::uint8_t code);

}  // namespace vsr
