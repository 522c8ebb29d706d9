// Recordings built byte by byte for tests: keystroke records, blocks ended
// where a test wants, screen-output blocks and data records written exactly
// as given, in either data-header version.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "recording/format.h"

namespace vsr::list::test {

// A recording assembled record by record.
class RecordingBuilder {
 public:
  // Appends a record; a full block is ended first.
  RecordingBuilder& add(std::uint8_t character, std::uint8_t extended, std::uint16_t tick = 0,
                        std::uint8_t flags = 0) {
    if (open_.count == rec::kRecordsPerBlock) end_block();
    open_.records[open_.count++] = rec::KeystrokeRecord{character, extended, tick, flags};
    return *this;
  }
  // Ends the current block, even when it is not full.
  RecordingBuilder& end_block() {
    blocks_.push_back(rec::encode_block(open_));
    open_ = rec::KeystrokeBlock{};
    return *this;
  }
  // Ends the current block (when it holds records) and adds a screen-output
  // block holding `text`.
  RecordingBuilder& screen_output(std::string_view text) {
    if (open_.count > 0) end_block();
    rec::KeystrokeBlock marker;
    marker.count = rec::kScreenOutputCount;
    auto bytes = rec::encode_block(marker);
    for (std::size_t i = 0; i < text.size() && rec::kScreenTextOffset + i < rec::kBlockSize; ++i)
      bytes[rec::kScreenTextOffset + i] = static_cast<std::uint8_t>(text[i]);
    blocks_.push_back(bytes);
    return *this;
  }
  // Adds a data record (its index set to its place) and the keystroke
  // record that refers to it.
  RecordingBuilder& data(rec::DataHeader header, std::vector<std::uint8_t> payload,
                         std::uint8_t flags = 0) {
    header.index = static_cast<std::uint16_t>(data_.size());
    data_.push_back({header, std::move(payload)});
    return add(0, rec::kDataRecord, header.index, flags);
  }
  // The format version digit at offset 14.
  RecordingBuilder& version(std::uint8_t digit) {
    version_ = digit;
    return *this;
  }
  // Raw blocks, for damaged recordings.
  RecordingBuilder& raw_block(const std::array<std::uint8_t, rec::kBlockSize>& bytes) {
    blocks_.push_back(bytes);
    return *this;
  }

  // The file: header, data area, the blocks, and the open block as the
  // last one (marked).
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out(rec::kDataAreaOffset, 0);
    const auto header = rec::make_header();
    std::copy(header.begin(), header.end(), out.begin());
    out[rec::kVersionOffset] = version_;
    const std::size_t header_size =
        version_ == rec::kVersionOld ? rec::kDataHeaderSizeV0 : rec::kDataHeaderSize;
    std::vector<std::uint8_t> records;
    std::vector<std::uint32_t> offsets;
    const std::size_t table = rec::kOffsetEntrySize * data_.size();
    for (const auto& [h, payload] : data_) {
      offsets.push_back(static_cast<std::uint32_t>(rec::kDataAreaOffset + table + records.size()));
      const auto encoded = rec::encode_data_header(h);
      if (header_size == rec::kDataHeaderSizeV0) {
        records.push_back(encoded[0]);
        records.push_back(encoded[1]);  // one-byte index
        records.insert(records.end(), encoded.begin() + 3, encoded.end());
      } else {
        records.insert(records.end(), encoded.begin(), encoded.end());
      }
      records.insert(records.end(), payload.begin(), payload.end());
    }
    for (std::uint32_t offset : offsets) {
      std::array<std::uint8_t, 4> entry;
      rec::put_u32(entry, 0, offset);
      out.insert(out.end(), entry.begin(), entry.end());
    }
    out.insert(out.end(), records.begin(), records.end());
    rec::put_u32(out, rec::kDataLengthOffset,
                 static_cast<std::uint32_t>(out.size() - rec::kDataAreaOffset));
    for (const auto& block : blocks_) out.insert(out.end(), block.begin(), block.end());
    rec::KeystrokeBlock last = open_;
    last.last = 1;
    const auto encoded = rec::encode_block(last);
    out.insert(out.end(), encoded.begin(), encoded.end());
    return out;
  }

 private:
  struct Data {
    rec::DataHeader header;
    std::vector<std::uint8_t> payload;
  };
  std::uint8_t version_ = rec::kVersionCurrent;
  std::vector<Data> data_;
  std::vector<std::array<std::uint8_t, rec::kBlockSize>> blocks_;
  rec::KeystrokeBlock open_;
};

// Payload helpers: `text`, a zero, and zeros up to `length`.
inline std::vector<std::uint8_t> padded(std::string_view text, std::size_t length) {
  std::vector<std::uint8_t> out(text.begin(), text.end());
  out.resize(length, 0);
  return out;
}

}  // namespace vsr::list::test
