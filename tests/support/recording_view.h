// Reading recordings in tests: a recording split into its parts, and a
// one-call compile of script text into recording bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recording/format.h"

namespace vsr::test {

struct DataRecordView {
  rec::DataHeader header;
  std::vector<std::uint8_t> payload;  // both strings, then a menu's targets
};

struct RecordingView {
  std::uint32_t data_length = 0;
  std::vector<std::uint32_t> offsets;  // the offset table
  std::vector<DataRecordView> data;    // in offset-table order
  std::vector<rec::KeystrokeBlock> blocks;
  std::vector<rec::KeystrokeRecord> records;  // every record of every block, in order
};

// Splits a recording written by the compiler (version "1"). Throws
// std::runtime_error when the bytes are not a well-formed recording: a
// wrong identification, an offset table that does not chain the records
// one after another, or a trailing partial block.
RecordingView parse_recording(const std::vector<std::uint8_t>& bytes);

struct Compiled {
  int status = -1;
  std::string out;  // what the compiler printed
  std::string err;
  std::vector<std::uint8_t> recording;  // empty when none was written
  RecordingView view() const { return parse_recording(recording); }
};

// Compiles `script` (written as the file "script.txt") in a fresh directory
// with the compiler core, as vsrcomp would.
Compiled compile_text(const std::string& script);

// Checks that `script` is refused with exactly `message` on standard output,
// status 1 and no recording.
void expect_refused(const std::string& script, const std::string& message);

}  // namespace vsr::test
