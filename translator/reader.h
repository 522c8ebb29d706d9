// Reading a recording that nothing vouches for. Every count, offset and
// length in the file is checked before it is followed: a record count
// outside -1 and 0 to 32, an offset that leaves the data area, strings
// longer than the work area or an unknown data-record type end the run
// with a message naming the damage, never with a read outside a buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "recording/format.h"

namespace vsr::list {

// Thrown once the message that ends a run has been printed; the run then
// ends with status 1.
struct ListingStop {};

// Bytes of each string of a data record that the translator works with.
inline constexpr std::size_t kWorkAreaSize = 2000;

// One keystroke block as read: decoded, and the raw bytes for the text of
// a screen-output block.
struct BlockRead {
  rec::KeystrokeBlock block;
  std::array<std::uint8_t, rec::kBlockSize> bytes{};
};

// A data record with its two strings (S bytes each, as stored) and, for a
// menu, its item targets.
struct DataRecordRead {
  rec::DataHeader header;
  std::vector<std::uint8_t> first;
  std::vector<std::uint8_t> second;
  std::vector<std::uint16_t> targets;
};

// Reads one recording; every damage it finds ends the run with a message
// on `console`.
class RecordingReader {
 public:
  RecordingReader(Console& console, File& file) : console_(console), file_(file) {}

  // Checks the identification, the version digit and the data-area length.
  void check_header();
  // The block at `index` (0-based, counted from the first keystroke block);
  // empty once fewer than 163 bytes are left.
  std::optional<BlockRead> read_block(std::uint64_t index);
  // Data record `index`, reached through the offset table.
  DataRecordRead read_data_record(std::uint16_t index);

 private:
  // Reads up to bytes.size() bytes at `offset`; the count read.
  std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes);
  // Reads exactly bytes.size() bytes that the data area must hold.
  void read_data_bytes(std::uint64_t offset, std::span<std::uint8_t> bytes, std::uint16_t index);
  [[noreturn]] void damaged(const char* format, ...) VSR_PRINTF(2, 3);
  [[noreturn]] void read_error();

  Console& console_;
  File& file_;
  std::size_t data_header_size_ = rec::kDataHeaderSize;
  std::uint64_t data_end_ = rec::kDataAreaOffset;  // first byte after the data area
  std::uint64_t table_entries_ = 0;                // entries of the offset table
};

}  // namespace vsr::list
