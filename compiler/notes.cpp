/*
 * Holds the note table of $Music and two lookups over it. note_code turns a written name into its
 * one-byte code with letter case ignored, and note_name turns a code back into a name. Both scan
 * kNotes front to back and stop at the first hit, so the entry order decides which spelling is
 * printed back.
 */
#include "compiler/notes.h"

#include "recording/ascii.h"

namespace vsr {

const std::array<Note, kNoteCount> kNotes = {{
    {"R", kRestCode},
    {"C1", 0},   {"C#1", 1},  {"Db1", 1},  {"D1", 2},   {"D#1", 3},  {"Eb1", 3},
    {"E1", 4},   {"F1", 5},   {"F#1", 6},  {"Gb1", 6},  {"G1", 7},   {"G#1", 8},
    {"Ab2", 8},  {"A2", 9},   {"A#2", 10}, {"Bb2", 10}, {"B2", 11},
    {"C2", 12},  {"C#2", 13}, {"Db2", 13}, {"D2", 14},  {"D#2", 15}, {"Eb2", 15},
    {"E2", 16},  {"F2", 17},  {"F#2", 18}, {"Gb2", 18}, {"G2", 19},  {"G#2", 20},
    {"Ab3", 20}, {"A3", 21},  {"A#3", 22}, {"Bb3", 22}, {"B3", 23},
    {"C3", 24},  {"C#3", 25}, {"Db3", 25}, {"D3", 26},  {"D#3", 27}, {"Eb3", 27},
    {"E3", 28},  {"F3", 29},  {"F#3", 30}, {"Gb3", 30}, {"G3", 31},  {"G#3", 32},
    {"Ab4", 32}, {"A4", 33},  {"A#4", 34}, {"Bb4", 34}, {"B4", 35},
    {"C4", 36},  {"C#4", 37}, {"Db4", 37}, {"D4", 38},  {"D#4", 39}, {"Eb4", 39},
    {"E4", 40},  {"F4", 41},  {"F#4", 42}, {"Gb4", 42}, {"G4", 43},  {"G#4", 44},
    {"Ab5", 44}, {"A5", 45},  {"A#5", 46}, {"Bb5", 46}, {"B5", 47},
}};

// A name absent from the table, such as "H2", yields nullopt, while "r" matches the rest and
// yields 0xFE.
std::optional<std::uint8_t> note_code(std::string_view name) {
  for (const Note& note : kNotes)
    if (iequals(note.name, name)) return note.code;
  return std::nullopt;
}

// For 8 the earlier "G#1" wins over "Ab2"; a code with no entry, such as 48, yields nullopt.
std::optional<std::string_view> note_name(std::uint8_t code) {
  for (const Note& note : kNotes)
    if (note.code == code) return note.name;
  return std::nullopt;
}

}  // namespace vsr
