// The script that types a text file: "$SetPace n", then one `*` line per
// text line with "$", "<" and ">" escaped, each followed by a
// "$Wait 00:ss.000" line when a pause after every line is asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vsr::typist {

// The delays a typing recording is made with.
struct TypingOptions {
  int char_ms = 0;   // milliseconds between characters, 0 to 32767
  int eol_secs = 0;  // seconds of pause after each line, 0 (none) to 59
};

// Turns text into its typing script. The text may arrive in pieces of any
// size, so a line of any length stays one `*` line and types as one line.
// The text is read as a text file: a CR right before an LF belongs to the
// line end; any other character is typed as it stands.
class TypingScript {
 public:
  explicit TypingScript(const TypingOptions& options) : options_(options) {}

  // The script's first line, "$SetPace n".
  std::string start() const;
  // Appends to `script` what the next piece of the text becomes.
  void add(std::string_view text, std::string& script);
  // Appends what is still held back once the text has ended.
  void finish(std::string& script);
  // Text lines begun so far; a last line without a line end counts.
  std::uint64_t lines() const { return lines_; }

 private:
  void put(char c, std::string& script);

  TypingOptions options_;
  bool at_line_start_ = true;
  bool held_cr_ = false;  // a CR that may yet turn out to end its line
  std::uint64_t lines_ = 0;
};

}  // namespace vsr::typist
