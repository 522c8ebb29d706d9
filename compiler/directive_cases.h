// Test cases of the directives that compile to one data record: a script
// line with the record it must give, or with the message it must stop with.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "recording/format.h"
#include "tests/support/recording_view.h"

namespace vsr::test {

// A line that compiles: the header fields it sets (type included; the
// index is 0), both payload strings as bytes, and the warnings it prints.
struct RecordCase {
  std::string line;
  rec::DataHeader header;
  std::string payload;
  std::string out = "";
};

// A line that stops the compilation with exactly `out` printed.
struct ErrorCase {
  std::string line;
  std::string out;
};

// A message and then the line it shows, after `indent` blanks.
inline std::string shown(const std::string& message, const std::string& line, int indent = 2) {
  return message + std::string(indent, ' ') + line + "\n";
}

// The case's line as line 2 of a script, then the labels the cases name,
// each of which therefore stands for record 1.
inline std::string script_with(const std::string& line) {
  return "! line 1\n" + line + "\n$Found:\n$Next:\n$Fail:\n$Quit:\n$Again:\n";
}

inline void expect_record(const RecordCase& c) {
  SCOPED_TRACE(c.line);
  const Compiled compiled = compile_text(script_with(c.line));
  ASSERT_EQ(compiled.status, 0) << compiled.out;
  EXPECT_EQ(compiled.out, c.out);
  const RecordingView view = compiled.view();
  ASSERT_EQ(view.data.size(), 1u);
  rec::DataHeader expected = c.header;
  expected.index = 0;
  EXPECT_EQ(rec::encode_data_header(view.data[0].header), rec::encode_data_header(expected));
  EXPECT_EQ(std::string(view.data[0].payload.begin(), view.data[0].payload.end()), c.payload);
  ASSERT_EQ(view.records.size(), 1u);
  EXPECT_EQ(view.records[0], (rec::KeystrokeRecord{0, rec::kDataRecord, 0, 0}));
}

inline void expect_error(const ErrorCase& c) {
  SCOPED_TRACE(c.line);
  const Compiled compiled = compile_text(script_with(c.line));
  EXPECT_EQ(compiled.status, 1);
  EXPECT_EQ(compiled.out, c.out);
  EXPECT_TRUE(compiled.recording.empty());
}

}  // namespace vsr::test
