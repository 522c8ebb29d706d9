// $Music: a tune of note/duration pairs becomes one music data record whose
// first string is the tune, a note code and a duration byte per pair, ended
// by 0xFF.
//
// The walk splits the text at slashes (which end a note) and blanks (which
// end a duration), so "C4/4 E4/4" is the note C4, the duration 4, the note
// E4 and the duration 4. Each note must be followed by its duration and
// each duration must follow a note: the engine reads the tune two bytes at
// a time, and an unpaired byte would shift every note after it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler/handlers.h"
#include "compiler/notes.h"
#include "compiler/text.h"

namespace vsr::comp {
namespace {

// The longest note or duration token; real ones have at most 4 characters.
constexpr std::size_t kMaxTokenLength = 79;
constexpr std::int64_t kMaxDuration = 255;
// The tune and its end mark must fit the 16-bit string length.
constexpr std::size_t kMaxTuneBytes = 0xFFFF;

class TuneWriter {
 public:
  TuneWriter(CompileState& s, const std::string& line) : s_(s), line_(line) {}

  void add_note(const std::string& token) {
    if (pending_note_) invalid_duration(*pending_note_);
    tune_.push_back(note_code_of(token));
    pending_note_ = token;
  }

  void add_duration(const std::string& token) {
    const std::int64_t n = read_number(token).value;
    if (n > kMaxDuration)
      script_error(s_, 2, line_, "Note duration exceeds maximum of 255 in line %d.\n",
                   s_.line_number);
    // 0 (or no number) would be no time at all, and a negative number would
    // store the 0xFF that ends the tune.
    if (n <= 0 || !pending_note_) invalid_duration(token);
    tune_.push_back(static_cast<std::uint8_t>(n));
    pending_note_.reset();
  }

  // The tune with its end mark.
  std::vector<std::uint8_t> finish() {
    tune_.push_back(kTuneEnd);
    if (tune_.size() > kMaxTuneBytes)
      script_error(s_, 2, line_, "Tune longer than %zu notes in line %d.\n",
                   (kMaxTuneBytes - 1) / 2, s_.line_number);
    return std::move(tune_);
  }

 private:
  // A number n from 1 to 69 is the code n - 1; anything else is a name.
  std::uint8_t note_code_of(const std::string& token) {
    const std::int64_t n = read_number(token).value;
    if (n >= 1) {
      if (n > kMaxNoteNumber) invalid_note(token);
      return static_cast<std::uint8_t>(n - 1);
    }
    const std::optional<std::uint8_t> code = note_code(token);
    if (!code) invalid_note(token);
    return *code;
  }

  [[noreturn]] void invalid_note(const std::string& token) {
    script_error(s_, 2, line_, "Invalid note %s in line %d.\n", token.c_str(), s_.line_number);
  }

  [[noreturn]] void invalid_duration(const std::string& token) {
    script_error(s_, 2, line_, "Invalid note duration %s in line %d.\n", token.c_str(),
                 s_.line_number);
  }

  CompileState& s_;
  const std::string& line_;
  std::vector<std::uint8_t> tune_;
  std::optional<std::string> pending_note_;  // a note still waiting for its duration
};

}  // namespace

void handle_music(CompileState& s, const std::string& line) {
  const std::string_view text = trimmed(from_position(line, 6));
  TuneWriter tune(s, line);
  std::string token;
  for (const char c : text) {
    if (c == '/') {
      tune.add_note(token);
      token.clear();
    } else if (c == ' ') {
      tune.add_duration(token);
      token.clear();
    } else {
      if (token.size() == kMaxTokenLength)
        script_error(s, 2, line, "Note or duration longer than %zu characters in line %d.\n",
                     kMaxTokenLength, s.line_number);
      token += c;
    }
  }
  tune.add_duration(token);

  std::vector<std::uint8_t> payload = tune.finish();
  rec::DataHeader header;
  header.length = static_cast<std::uint16_t>(payload.size());
  payload.insert(payload.end(), header.length, 0);  // the second string
  append_data_record(s, rec::DataType::kMusic, DataRecord{header, std::move(payload), {}, "00"});
}

}  // namespace vsr::comp
