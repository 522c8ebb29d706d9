// The recording file: every offset, size and code of the format, and the
// little-endian encoders and decoders that compiler and translator share.
//
// Layout: a 124-byte header, the u32 data-area length at 124, the data area
// (offset table, then data records) from 128, then 163-byte keystroke blocks
// up to the end of the file. Nothing here copies packed structs: every field
// is encoded and decoded byte by byte, and a decoder is given the bytes it
// may read and never reads past them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vsr::rec {

// --- Header -----------------------------------------------------------------

inline constexpr std::size_t kHeaderSize = 124;
inline constexpr std::size_t kDataLengthOffset = kHeaderSize;
inline constexpr std::size_t kDataLengthSize = 4;
inline constexpr std::size_t kDataAreaOffset = kDataLengthOffset + kDataLengthSize;
static_assert(kDataAreaOffset == 128);

// The 14 characters every recording starts with, then the version digit.
inline constexpr std::string_view kIdentification = "Q9 VESPRAL V1.";
inline constexpr std::size_t kVersionOffset = 14;
static_assert(kIdentification.size() == kVersionOffset);
// What the compiler writes at offset 0, zero-filled up to offset 127.
inline constexpr std::string_view kWrittenIdentification = "Q9 VESPRAL V1.1";

inline constexpr std::uint8_t kVersionCurrent = '1';  // 14-byte data headers
inline constexpr std::uint8_t kVersionOld = '0';      // 13-byte data headers
inline constexpr std::uint8_t kVersionUnset = 0x00;   // read as current

// The compiler's header buffer: identification, zeros, room for the length.
std::array<std::uint8_t, kDataAreaOffset> make_header();

// --- Data area --------------------------------------------------------------

inline constexpr std::size_t kOffsetEntrySize = 4;
inline constexpr std::size_t kDataHeaderSize = 14;   // version "1"
inline constexpr std::size_t kDataHeaderSizeV0 = 13; // version "0"

// Which directive a data record belongs to (header byte 0).
enum class DataType : std::uint8_t {
  kDisplay = 0,
  kMenu = 1,
  kMatchWait = 2,
  kScreen = 3,
  kPrinter = 4,
  kMatchAt = 5,
  kMatchFrom = 6,
  kMatchTo = 7,
  kGet = 8,
  kRead = 9,
  kWrite = 10,
  kFirstFile = 11,
  kIfEqual = 12,
  kIfEmpty = 13,
  kOn = 14,
  kNextFile = 15,
  kAssign = 16,
  kClose = 17,
  kClear = 18,
  kMusic = 19,
  kIfExitCode = 20,
  kIfKey = 21,
  kResumeKey = 22,
};
inline constexpr std::uint8_t kLastDataType = 22;

// True for the types whose header bytes 3-4 hold a single label target.
bool has_single_target(std::uint8_t type);

// A data record header in its version "1" form. Bytes the type does not use
// hold 0xFF, which is also what a default-constructed header holds.
struct DataHeader {
  std::uint8_t type = 0xFF;
  std::uint16_t index = 0xFFFF;  // the record's own place in the offset table
  std::uint8_t b3 = 0xFF;        // bytes 3-4: screen position, target, or two u8
  std::uint8_t b4 = 0xFF;
  std::uint8_t b5 = 0xFF;
  std::uint16_t length = 0xFFFF; // S: bytes in each of the two strings
  std::uint16_t w8 = 0xFFFF;     // timeout, variable number, count or exit code
  std::uint8_t b10 = 0xFF;
  std::uint8_t b11 = 0xFF;
  std::uint8_t b12 = 0xFF;
  std::uint8_t b13 = 0xFF;

  std::uint16_t word3() const { return static_cast<std::uint16_t>(b3 | (b4 << 8)); }
  void set_word3(std::uint16_t v) {
    b3 = static_cast<std::uint8_t>(v & 0xFF);
    b4 = static_cast<std::uint8_t>(v >> 8);
  }
  // Payload bytes after the header: both strings, and a menu's item targets.
  std::size_t payload_size() const;
};

inline constexpr std::size_t kMenuTargetSize = 2;

std::array<std::uint8_t, kDataHeaderSize> encode_data_header(const DataHeader& h);
// Decodes a header of `header_size` bytes (14, or 13 for version "0", whose
// index is one byte and is widened). Empty when fewer bytes are given.
std::optional<DataHeader> decode_data_header(std::span<const std::uint8_t> bytes,
                                             std::size_t header_size = kDataHeaderSize);

// --- Keystroke blocks -------------------------------------------------------

inline constexpr int kRecordsPerBlock = 32;
inline constexpr std::size_t kCountOffset = 0;
inline constexpr std::size_t kCodesOffset = 2;  // char, ext per record
inline constexpr std::size_t kTicksOffset = kCodesOffset + 2 * kRecordsPerBlock;
inline constexpr std::size_t kFlagsOffset = kTicksOffset + 2 * kRecordsPerBlock;
inline constexpr std::size_t kLastBlockOffset = kFlagsOffset + kRecordsPerBlock;
inline constexpr std::size_t kBlockSize = kLastBlockOffset + 1;
static_assert(kTicksOffset == 66 && kFlagsOffset == 130 && kLastBlockOffset == 162);
static_assert(kBlockSize == 163);

// Record count of a block that holds one line of captured screen text.
inline constexpr std::int16_t kScreenOutputCount = -1;
inline constexpr std::size_t kScreenTextOffset = kCodesOffset;

// One keystroke record: a key, or a directive when `character` is 0 and
// `extended` is 0x01 to 0x0D.
struct KeystrokeRecord {
  std::uint8_t character = 0;
  std::uint8_t extended = 0;
  std::uint16_t tick = 0;
  std::uint8_t flags = 0;
  bool operator==(const KeystrokeRecord&) const = default;
};

struct KeystrokeBlock {
  std::int16_t count = 0;
  std::array<KeystrokeRecord, kRecordsPerBlock> records{};
  std::uint8_t last = 0;  // 1 in the last block of a recording
  bool operator==(const KeystrokeBlock&) const = default;
};

std::array<std::uint8_t, kBlockSize> encode_block(const KeystrokeBlock& block);
// Empty when fewer than 163 bytes are given. The record count is returned as
// stored, even outside -1 and 0 to 32: checking it is the reader's job.
std::optional<KeystrokeBlock> decode_block(std::span<const std::uint8_t> bytes);
// The captured line of a screen-output block: the text from offset 2 up to
// its zero byte, or up to the end of the block when it has none.
std::string screen_text(std::span<const std::uint8_t, kBlockSize> block);

// --- Directive records ------------------------------------------------------

// Extended codes of the directive record classes (character code 0).
inline constexpr std::uint8_t kParameterFirst = 0x01;  // $1..$9, $S1..$S9
inline constexpr std::uint8_t kParameterLast = 0x09;
inline constexpr std::uint8_t kDataRecord = 0x0A;
inline constexpr std::uint8_t kBranchRecord = 0x0B;
inline constexpr std::uint8_t kTimingRecord = 0x0C;
inline constexpr std::uint8_t kControlRecord = 0x0D;

// Flags of a parameter or variable record.
inline constexpr std::uint8_t kParameterFlag = 0x00;
inline constexpr std::uint8_t kVariableFlag = 0x01;

// Flags of a data record's keystroke record: a menu whose `incr` is 1.
inline constexpr std::uint8_t kMenuIncrementFlag = 0x01;

// Flags (condition codes) of branch records.
enum class Branch : std::uint8_t {
  kGoto = 0,
  kIfMatch = 1,
  kIfNoMatch = 2,
  kIfError = 3,
  kIfSuccess = 4,
  kIfTimeout = 5,
  kIfClosed = 6,
};
inline constexpr std::uint8_t kLastBranch = 6;

// Flags of timing records.
enum class Timing : std::uint8_t { kPause = 0, kExitWait = 1, kWait = 2, kSleep = 3 };

// Flags of control records.
enum class Control : std::uint8_t {
  kSetModeNormal = 0,
  kSetModeFunc6 = 1,
  kSetPace = 2,
  kRetainKybdFlags = 3,
  kEnableCtrlAltDel = 4,
  kDisableCtrlAltDel = 5,
  kReboot = 6,
  kDisableKybd = 7,
  kEnableKybd = 8,
  kFlushTypAhd = 9,
  kGleaner = 10,
};

// A branch record's tick word while its target is not known yet.
inline constexpr std::uint16_t kOpenTarget = 0xFFFF;

// --- Units ------------------------------------------------------------------

// One PC timer period is 1/18.2 s; readers show a tick as 55 ms.
inline constexpr std::uint32_t kMillisecondsPerTick = 55;

// --- Little-endian helpers --------------------------------------------------

inline std::uint16_t get_u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::uint32_t get_u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline void put_u16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put_u32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace vsr::rec
