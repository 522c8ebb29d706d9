// $Music: the note table, tunes by name and by number, the music record, and
// every way a tune can be wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/notes.h"
#include "tests/support/recording_view.h"

namespace vsr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(NoteTable, NamesFollowTheOctaveStepBetweenGSharpAndA) {
  // Rebuild the table from its rule: code 12k + s, the octave digit k + 1
  // up to G#, k + 2 from Ab on, each sharp before its flat.
  const char* sharp[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  const char* flat[] = {"", "Db", "", "Eb", "", "", "Gb", "", "Ab", "", "Bb", ""};
  std::vector<Note> expected = {{"R", kRestCode}};
  std::vector<std::string> names;
  names.reserve(kNoteCount);
  for (int k = 0; k < 4; ++k) {
    for (int step = 0; step < 12; ++step) {
      const auto code = static_cast<std::uint8_t>(12 * k + step);
      names.push_back(sharp[step] + std::to_string(k + (step >= 9 ? 2 : 1)));
      expected.push_back({names.back(), code});
      if (*flat[step] != '\0') {
        names.push_back(flat[step] + std::to_string(k + (step >= 8 ? 2 : 1)));
        expected.push_back({names.back(), code});
      }
    }
  }
  ASSERT_EQ(expected.size(), kNoteCount);
  for (std::size_t i = 0; i < kNoteCount; ++i) {
    EXPECT_EQ(kNotes[i].name, expected[i].name) << i;
    EXPECT_EQ(kNotes[i].code, expected[i].code) << i;
  }
  EXPECT_EQ(note_code("ab2"), 8);
  EXPECT_EQ(note_code("G#1"), 8);
  EXPECT_EQ(note_code("H2"), std::nullopt);
  EXPECT_EQ(note_name(8), "G#1");  // the sharp name is the one printed back
  EXPECT_EQ(note_name(48), std::nullopt);
}

// The tune of a script's only music record, after checking that record.
Bytes tune_of(const std::string& script) {
  const Compiled c = compile_text(script);
  EXPECT_EQ(c.status, 0) << script << "\n" << c.out;
  if (c.status != 0) return {};
  const RecordingView v = c.view();
  EXPECT_EQ(v.data.size(), 1u);
  EXPECT_EQ(v.records.size(), 1u);
  if (v.data.size() != 1 || v.records.size() != 1) return {};
  // The keystroke record points at the data record.
  EXPECT_EQ(v.records[0], (rec::KeystrokeRecord{0x00, 0x0A, 0, 0x00}));
  // Only the type, index and length are set; the first string is the tune,
  // the second as many zeros.
  rec::DataHeader expected_header;
  expected_header.type = 19;
  expected_header.index = 0;
  const rec::DataHeader& h = v.data[0].header;
  expected_header.length = h.length;
  EXPECT_EQ(rec::encode_data_header(h), rec::encode_data_header(expected_header));
  const Bytes& payload = v.data[0].payload;
  EXPECT_EQ(payload.size(), 2u * h.length);
  EXPECT_EQ(Bytes(payload.begin() + h.length, payload.end()), Bytes(h.length, 0));
  return Bytes(payload.begin(), payload.begin() + h.length);
}

TEST(Music, TunesByNameAndByNumber) {
  const std::pair<std::string, Bytes> cases[] = {
      {"$Music C4/4 E4/4 G4/8\n", {36, 4, 40, 4, 43, 8, 0xFF}},
      {"$Music a4/10\n", {33, 10, 0xFF}},
      {"$Music bb4/1\n", {34, 1, 0xFF}},
      {"$Music R/20\n", {0xFE, 20, 0xFF}},
      {"$music r/20 c#4/3 Ab2/2 G#1/2 B5/1 C1/1\n",
       {0xFE, 20, 37, 3, 8, 2, 8, 2, 47, 1, 0, 1, 0xFF}},
      {"$Music 1/5 69/5 12/8\n", {0, 5, 68, 5, 11, 8, 0xFF}},
      {"$Music C4/255\n", {36, 255, 0xFF}},
      {"$MUSIC    C4/4   \n", {36, 4, 0xFF}},
      {"$MusicC4/4\n", {36, 4, 0xFF}},
      // A token of 79 characters is still read.
      {"$Music C4/" + std::string(78, '0') + "7\n", {36, 7, 0xFF}},
  };
  for (const auto& [script, tune] : cases) EXPECT_EQ(tune_of(script), tune) << script;
}

TEST(Music, EachRecordHasItsOwnIndex) {
  const Compiled c = compile_text("$Music C4/4\n10 a\n$Music R/1 D1/2\n");
  ASSERT_EQ(c.status, 0) << c.out;
  const RecordingView v = c.view();
  ASSERT_EQ(v.data.size(), 2u);
  EXPECT_EQ(v.data[1].header.index, 1);
  EXPECT_EQ(v.data[1].header.length, 5);
  EXPECT_EQ(v.data[1].payload, (Bytes{0xFE, 1, 2, 2, 0xFF, 0, 0, 0, 0, 0}));
  ASSERT_EQ(v.records.size(), 3u);
  EXPECT_EQ(v.records[2], (rec::KeystrokeRecord{0x00, 0x0A, 1, 0x00}));
}

TEST(Music, BadTunesStopNamingTheToken) {
  const std::string long_token(80, '4');
  const std::pair<std::string, std::string> cases[] = {
      {"$Music 70/5", "Invalid note 70 in line 3.\n"},
      {"$Music 0/5", "Invalid note 0 in line 3.\n"},
      {"$Music H2/5", "Invalid note H2 in line 3.\n"},
      {"$Music C4/4 -3/5", "Invalid note -3 in line 3.\n"},
      {"$Music C4/256", "Note duration exceeds maximum of 255 in line 3.\n"},
      {"$Music C4/256 E4/4", "Note duration exceeds maximum of 255 in line 3.\n"},
      {"$Music C4/0", "Invalid note duration 0 in line 3.\n"},
      {"$Music C4/x E4/4", "Invalid note duration x in line 3.\n"},
      {"$Music C4/4  E4/4", "Invalid note duration  in line 3.\n"},
      {"$Music", "Invalid note duration  in line 3.\n"},
      {"$Music C4/", "Invalid note duration  in line 3.\n"},
      // A negative duration would store the 0xFF that ends the tune.
      {"$Music C4/-1", "Invalid note duration -1 in line 3.\n"},
      {"$Music C4/-256 E4/4", "Invalid note duration -256 in line 3.\n"},
      // Notes and durations come in pairs.
      {"$Music C4 E4/4", "Invalid note duration C4 in line 3.\n"},
      {"$Music C4/12/8", "Invalid note duration C4 in line 3.\n"},
      {"$Music C4/4 D4/E4/4", "Invalid note duration D4 in line 3.\n"},
      {"$Music C4/4 8", "Invalid note duration 8 in line 3.\n"},
      {"$Music 4 C4/4", "Invalid note duration 4 in line 3.\n"},
      {"$Music C4/4 " + long_token + "/4",
       "Note or duration longer than 79 characters in line 3.\n"},
      {"$Music C4/" + long_token, "Note or duration longer than 79 characters in line 3.\n"},
  };
  for (const auto& [line, message] : cases) {
    const Compiled c = compile_text("! tune\n\n   " + line + "  \n10 a\n");
    EXPECT_EQ(c.status, 1) << line;
    EXPECT_EQ(c.out, message + "  " + line + "\n");
    EXPECT_TRUE(c.recording.empty()) << line;
  }
}

}  // namespace
}  // namespace vsr::test
