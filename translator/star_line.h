// The compressed style: keys gathered into `*` lines, which the compiler
// types without timing and ends with a carriage return unless the line
// ends in "$".
#pragma once

#include <string_view>

#include "recording/format.h"
#include "translator/state.h"

namespace vsr::list {

// Before a line of its own (a directive, a label, a screen-output
// comment): in the compressed style ends an unfinished `*` line with "$"
// and leaves the line state closed, as after a carriage return.
void start_own_line(ListingState& s);

// Writes a key record into the current `*` line, opening one if needed.
void write_star_key(ListingState& s, const rec::KeystrokeRecord& record, std::string_view name);

// Writes text that stands for a record inside a `*` line ($1, $S1),
// opening a line if needed; the last character becomes 0.
void write_star_text(ListingState& s, std::string_view text);

// After each record: a line longer than 70 characters is continued on a
// new `*` line at the next key.
void split_long_line(ListingState& s);

}  // namespace vsr::list
