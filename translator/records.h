// What a keystroke record is to the translator: a key, or one of the
// directive record classes that the directive printers take.
#pragma once

#include "recording/format.h"

namespace vsr::list {

enum class RecordClass { kKey, kParameter, kData, kBranch, kTiming, kControl };

// A branch record with a condition code above 6 names no branch and is
// listed as a key.
constexpr RecordClass classify(const rec::KeystrokeRecord& r) {
  if (r.character != 0) return RecordClass::kKey;
  if (r.extended >= rec::kParameterFirst && r.extended <= rec::kParameterLast)
    return RecordClass::kParameter;
  switch (r.extended) {
    case rec::kDataRecord: return RecordClass::kData;
    case rec::kBranchRecord:
      return r.flags <= rec::kLastBranch ? RecordClass::kBranch : RecordClass::kKey;
    case rec::kTimingRecord: return RecordClass::kTiming;
    case rec::kControlRecord: return RecordClass::kControl;
    default: return RecordClass::kKey;
  }
}

}  // namespace vsr::list
