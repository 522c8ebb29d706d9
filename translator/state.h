// The state of one translation, shared by the block walk and the
// directive printers.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "translator/labels.h"
#include "translator/output.h"
#include "translator/reader.h"

namespace vsr::list {

// The compressed style's `*` line. Closed: no line is open, and the next
// key opens one (after ending an unfinished one with "$"). A blank is held
// back until it is known whether anything follows it on the line: the
// compiler trims a blank at the end of a line, so a last blank is written
// by its name <SP>.
struct StarLine {
  bool closed = true;
  std::uint8_t last = '\r';  // last character written; CR once a line has ended
  std::size_t length = 0;    // characters after the "* "
  bool blank_held = false;
};

// What the walk and the printers share: the recording, the listing, the
// labels, the style, and the timing and line state of the walk.
struct ListingState {
  Console& console;
  RecordingReader& input;
  ListingOutput& out;
  const LabelTable& labels;
  bool compressed = false;
  std::uint16_t previous_time = 0;  // time stamp of the last key
  std::uint16_t delay = 0;          // of the record being listed
  StarLine line;
};

}  // namespace vsr::list
