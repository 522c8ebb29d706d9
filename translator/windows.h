// The lines of a display or menu window, read back from its text picture
// and attribute picture: the title, then one line per body row, menu items
// with their labels.
#pragma once

#include "translator/reader.h"
#include "translator/state.h"

namespace vsr::list {

// Writes the $Title line and the body rows of a type 0 or 1 record; menu
// rows from the first item row on get the item labels in order.
void print_window_lines(ListingState& s, const DataRecordRead& record, bool menu);

}  // namespace vsr::list
