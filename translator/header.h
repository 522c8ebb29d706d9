// The comment block at the head of every listing: five opening lines, the
// help text on the script language unless a brief header is asked for,
// and the closing rule.
#pragma once

#include <array>
#include <string_view>

#include "translator/output.h"

namespace vsr::list {

// The help text of the full header, one line each.
inline constexpr std::size_t kHelpLineCount = 101;
extern const std::array<std::string_view, kHelpLineCount> kHelpLines;

// Writes the header for the recording named `recording_name` as given on
// the command line.
void write_listing_header(ListingOutput& out, std::string_view recording_name, bool full);

}  // namespace vsr::list
