// The walk over the keystroke blocks: record numbers, label lines, the
// delay of each key, and the key records in either style; directive
// records go to the directive printers.
#pragma once

#include <cstdint>

#include "translator/state.h"

namespace vsr::list {

// Lists every block up to the first short read, and a label after the
// last record when one is named. Returns the number of records.
std::uint64_t translate_blocks(ListingState& s);

// The label line of a record number, if it has a label; true when written.
bool write_label_line(ListingState& s, std::uint64_t record_number);

}  // namespace vsr::list
