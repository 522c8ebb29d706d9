// Listing recordings in tests: bytes in, the listing and the messages out,
// through the same code the tool runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "translator/listing.h"

namespace vsr::list::test {

struct Listed {
  int status = -1;
  std::string listing;  // everything written, header included
  std::string body;     // the listing after the brief header
  std::string out;      // messages on standard output
  std::string err;      // system error reports
};

// Options for a brief header, in the full or the compressed style.
ListOptions brief(bool compressed = false);

// Translates `recording` (written as the file "T.VSR") with a brief header
// unless `options` asks for the full one.
Listed list_bytes(const std::vector<std::uint8_t>& recording, ListOptions options = brief());

// The brief header of "T.VSR" as the listing starts with it.
std::string brief_header();

}  // namespace vsr::list::test
