// Comparing a recording with the one its listing compiles back to. The
// compressed style drops times and key codes by design, never a record:
// the records must match one for one, directives and data exactly.
#pragma once

#include <string>

#include "recording/keys.h"
#include "tests/support/recording_view.h"

namespace vsr::list::test {

// Empty when `again` has the records of `original` in the same order, with
// the same data area. Keys stay keys and keep their character code, or for
// keys named by their extended code (character code 0 or 0xE0) that code
// where the key table names it; their times, flags and other codes may differ,
// as may the running time that parameters and a $Gleaner carry.
inline constexpr std::uint8_t kExtendedMarker = 0xE0;

inline std::string compressed_difference(const vsr::test::RecordingView& original,
                                         const vsr::test::RecordingView& again) {
  if (original.records.size() != again.records.size())
    return "record count " + std::to_string(original.records.size()) + " became " +
           std::to_string(again.records.size());
  for (std::size_t i = 0; i < original.records.size(); ++i) {
    const rec::KeystrokeRecord& a = original.records[i];
    const rec::KeystrokeRecord& b = again.records[i];
    auto is_directive = [](const rec::KeystrokeRecord& r) {
      return r.character == 0 && r.extended >= rec::kParameterFirst &&
             r.extended <= rec::kControlRecord &&
             !(r.extended == rec::kBranchRecord && r.flags > rec::kLastBranch);
    };
    const bool directive = is_directive(a);
    // Parameters and a $Gleaner carry the running time as their tick word.
    const bool timed_directive =
        directive && (a.extended <= rec::kParameterLast ||
                      (a.extended == rec::kControlRecord &&
                       a.flags == static_cast<std::uint8_t>(rec::Control::kGleaner)));
    const bool by_extended = a.character == 0 || a.character == kExtendedMarker;
    bool same;
    if (timed_directive)
      same = b.character == 0 && b.extended == a.extended && b.flags == a.flags;
    else if (directive)
      same = a == b;
    else if (is_directive(b))
      same = false;
    else if (by_extended)  // an extended code the key table has no name for is lost
      same = a.extended >= rec::kKeyNameCount || rec::kKeyNames[a.extended] == rec::kUnnamedKey ||
             a.extended == b.extended;
    else
      same = a.character == b.character;
    if (!same) return "record " + std::to_string(i) + " differs";
  }
  if (original.offsets != again.offsets) return "offset tables differ";
  for (std::size_t i = 0; i < original.data.size(); ++i) {
    const auto& a = original.data[i];
    const auto& b = again.data[i];
    if (rec::encode_data_header(a.header) != rec::encode_data_header(b.header) ||
        a.payload != b.payload)
      return "data record " + std::to_string(i) + " differs";
  }
  return "";
}

}  // namespace vsr::list::test
