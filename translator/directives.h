// The directive printers: each writes one directive record back as the
// directive line the compiler reads. In the compressed style each but
// print_parameter stands on a line of its own.
#pragma once

#include "recording/format.h"
#include "translator/state.h"

namespace vsr::list {

// Timing records: $Pause, $ExitWait, $Wait, $Sleep.
void print_timing(ListingState& s, const rec::KeystrokeRecord& r);
// Control records: $SetMode ... $Gleaner.
void print_control(ListingState& s, const rec::KeystrokeRecord& r);
// Branch records: $Goto and the $If conditions, to a label.
void print_branch(ListingState& s, const rec::KeystrokeRecord& r);
// Parameter and variable records: $1 to $9, $S1 to $S9.
void print_parameter(ListingState& s, const rec::KeystrokeRecord& r);
// Data records, read through the offset table.
void print_data_record(ListingState& s, const rec::KeystrokeRecord& r);

// "L%03d" of a target's label; nothing when the target has none.
void print_target(ListingState& s, std::uint16_t target);

}  // namespace vsr::list
