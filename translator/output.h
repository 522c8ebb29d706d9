// The listing being written: text gathered in a buffer and handed to a
// sink in large pieces. A sink that fails ends the run with the system
// error report "Error writing output file".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace vsr::list {

// The listing's text on its way to the text file.
class ListingOutput {
 public:
  // Takes the text; false on failure, with errno set.
  using Sink = std::function<bool(std::string_view)>;

  // Without a sink the whole listing stays in memory (see text()).
  ListingOutput(Console& console, Sink sink = nullptr)
      : console_(console), sink_(std::move(sink)) {}

  // Appends text.
  void write(std::string_view text);
  // Appends printf-formatted text.
  void print(const char* format, ...) VSR_PRINTF(2, 3);
  // Hands everything written so far to the sink.
  void flush();
  // Everything written, when there is no sink.
  const std::string& text() const { return buffer_; }

 private:
  Console& console_;
  Sink sink_;
  std::string buffer_;
};

}  // namespace vsr::list
