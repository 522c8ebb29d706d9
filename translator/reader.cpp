/*
 * Reads a recording file and checks each step; every failure prints one message and throws
 * ListingStop. check_header must run first. It sets data_header_size_ for old versions, data_end_
 * (where the keystroke blocks begin), and table_entries_ from the offset table's first entry.
 * read_block and read_data_record depend on all three. The blocks follow one another from
 * data_end_, and each data record is found through its entry in the offset table at the start of
 * the data area.
 */
#include "translator/reader.h"

#include <cerrno>
#include <cstdarg>
#include <string_view>

namespace vsr::list {

void RecordingReader::damaged(const char* format, ...) {
  std::fputs("The recording is damaged: ", console_.out);
  va_list args;
  va_start(args, format);
  std::vfprintf(console_.out, format, args);
  va_end(args);
  std::fputs(".\n", console_.out);
  throw ListingStop{};
}

void RecordingReader::read_error() {
  console_.system_error("Error reading input file", errno);
  throw ListingStop{};
}

// The returned count may be short at the end of the file. Only a failed seek or read is an error.
std::size_t RecordingReader::read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) {
  if (!file_.seek(offset)) read_error();
  const auto got = file_.read_full(bytes);
  if (!got) read_error();
  return *got;
}

void RecordingReader::check_header() {
  std::array<std::uint8_t, rec::kDataAreaOffset> header{};
  const std::size_t got = read_at(0, header);
  const std::string_view id(reinterpret_cast<const char*>(header.data()),
                            rec::kIdentification.size());
  // A file too short to hold the identification is no recording either.
  if (got <= rec::kVersionOffset || id != rec::kIdentification) {
    console_.print("Input file is not a VESPRAL recording.\n");
    throw ListingStop{};
  }
  const std::uint8_t version = header[rec::kVersionOffset];
  // The current and unset versions keep the default data header size.
  if (version == rec::kVersionOld) {
    data_header_size_ = rec::kDataHeaderSizeV0;
  } else if (version != rec::kVersionCurrent && version != rec::kVersionUnset) {
    console_.print("\nYou need a newer version of VSRLIST to translate this recording.\n");
    throw ListingStop{};
  }
  // Only after the identification and version pass does a header cut short count as damage rather
  // than as "not a recording".
  if (got < header.size()) damaged("it ends inside its header");

  const std::uint32_t length = rec::get_u32(header, rec::kDataLengthOffset);
  const auto size = file_.size();
  if (!size) read_error();
  // The sum is 64-bit, so a stored length near 4 GiB cannot wrap before it is compared with the
  // file size.
  data_end_ = rec::kDataAreaOffset + std::uint64_t{length};
  if (data_end_ > *size) damaged("its data area runs past the end of the file");
  // The table's size is not stored: its first entry points just past it.
  if (length > 0) {
    std::array<std::uint8_t, rec::kOffsetEntrySize> first;
    if (length < first.size() || read_at(rec::kDataAreaOffset, first) < first.size())
      damaged("its offset table is cut short");
    const std::uint64_t table_end = rec::get_u32(first, 0);
    // The table's first entry gives its end. With 4-byte entries, as in the tests, a first entry
    // of 136 means 8 bytes and so 2 entries. An end that is not past the table start, lies beyond
    // the data area, or is not a whole number of entries is damage.
    if (table_end <= rec::kDataAreaOffset || table_end > data_end_ ||
        (table_end - rec::kDataAreaOffset) % rec::kOffsetEntrySize != 0)
      damaged("its offset table does not end where its first data record begins");
    table_entries_ = (table_end - rec::kDataAreaOffset) / rec::kOffsetEntrySize;
  }
}

std::optional<BlockRead> RecordingReader::read_block(std::uint64_t index) {
  BlockRead read;
  // Block 0 starts at data_end_, so with an empty data area the first block follows the header
  // directly.
  const std::uint64_t offset = data_end_ + index * rec::kBlockSize;
  // A trailing partial block is no block.
  if (read_at(offset, read.bytes) < rec::kBlockSize) return std::nullopt;
  read.block = *rec::decode_block(read.bytes);
  const std::int16_t count = read.block.count;
  // The count is read as signed, so 0xFFFE reports as -2. Only kScreenOutputCount may be negative,
  // and no count may exceed kRecordsPerBlock.
  if (count != rec::kScreenOutputCount && (count < 0 || count > rec::kRecordsPerBlock))
    damaged("the keystroke block at offset %llu has a record count of %d",
            static_cast<unsigned long long>(offset), count);
  return read;
}

void RecordingReader::read_data_bytes(std::uint64_t offset, std::span<std::uint8_t> bytes,
                                      std::uint16_t index) {
  // The check against data_end_ comes before the read, so a record that reaches into the keystroke
  // blocks is reported as damage.
  if (offset + bytes.size() > data_end_)
    damaged("data record %u runs past the end of the data area", index);
  if (read_at(offset, bytes) < bytes.size()) {
    errno = EIO;  // the file shrank while it was read
    read_error();
  }
}

DataRecordRead RecordingReader::read_data_record(std::uint16_t index) {
  // table_entries_ stays 0 when the data area is empty, so any data record is then damage.
  if (index >= table_entries_) damaged("data record %u is not in the offset table", index);
  const std::uint64_t entry = rec::kDataAreaOffset + std::uint64_t{rec::kOffsetEntrySize} * index;
  std::array<std::uint8_t, rec::kOffsetEntrySize> offset_bytes;
  read_data_bytes(entry, offset_bytes, index);
  const std::uint64_t offset = rec::get_u32(offset_bytes, 0);
  if (offset < rec::kDataAreaOffset) damaged("data record %u lies before the data area", index);

  // The array has the full header size, but only data_header_size_ bytes are read. For a version 0
  // header the remaining bytes stay zero.
  std::array<std::uint8_t, rec::kDataHeaderSize> header_bytes{};
  const std::span<std::uint8_t> header_span(header_bytes.data(), data_header_size_);
  read_data_bytes(offset, header_span, index);
  DataRecordRead record;
  record.header = *rec::decode_data_header(header_span, data_header_size_);
  const rec::DataHeader& h = record.header;
  if (h.type > rec::kLastDataType) damaged("data record %u has the unknown type %u", index, h.type);
  // The length is checked before the resizes below, so a damaged length cannot grow the strings
  // past the work area.
  if (h.length > kWorkAreaSize)
    damaged("data record %u holds strings of %u bytes, more than the %zu that fit", index, h.length,
            kWorkAreaSize);

  std::uint64_t at = offset + data_header_size_;
  record.first.resize(h.length);
  record.second.resize(h.length);
  read_data_bytes(at, record.first, index);
  at += h.length;
  read_data_bytes(at, record.second, index);
  at += h.length;
  // Only menu records carry a target list after their two strings: b12 words of kMenuTargetSize
  // bytes each.
  if (h.type == static_cast<std::uint8_t>(rec::DataType::kMenu)) {
    std::vector<std::uint8_t> words(rec::kMenuTargetSize * h.b12);
    read_data_bytes(at, words, index);
    for (std::size_t item = 0; item < h.b12; ++item)
      record.targets.push_back(rec::get_u16(words, rec::kMenuTargetSize * item));
  }
  return record;
}

}  // namespace vsr::list
