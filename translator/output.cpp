/*
 * Collects the listing text in one string and passes it to the sink once 64 KiB or more has
 * gathered, or when flush() is called. Without a sink nothing is passed on, and text() returns the
 * whole listing. A failing sink reports errno and throws ListingStop, with the buffer left as it
 * was.
 */
#include "translator/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "translator/reader.h"

namespace vsr::list {
namespace {

constexpr std::size_t kFlushSize = 64 * 1024;

}  // namespace

void ListingOutput::write(std::string_view text) {
  buffer_.append(text);
  if (sink_ && buffer_.size() >= kFlushSize) flush();
}

void ListingOutput::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // The first vsnprintf only measures the text. The copy made before it serves the second pass,
  // because a va_list cannot be reused once vsnprintf has consumed it.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    const std::size_t at = buffer_.size();
    // One extra byte is made for vsnprintf's terminating null, and the second resize cuts it off
    // again.
    buffer_.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer_.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    buffer_.resize(at + static_cast<std::size_t>(length));
  }
  va_end(again);
  if (sink_ && buffer_.size() >= kFlushSize) flush();
}

void ListingOutput::flush() {
  if (!sink_ || buffer_.empty()) return;
  if (!sink_(buffer_)) {
    console_.system_error("Error writing output file", errno);
    throw ListingStop{};
  }
  buffer_.clear();
}

}  // namespace vsr::list
