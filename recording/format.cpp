/*
 * Encodes and decodes the recording's fixed-layout pieces byte by byte: the file header,
 * data-record headers in both versions, and keystroke blocks, with screen_text pulling the
 * captured line out of a raw block. Encoders fill an array and place each field at its offset with
 * put_u16; decoders check the span length first and read with get_u16.
 */
#include "recording/format.h"

namespace vsr::rec {

std::array<std::uint8_t, kDataAreaOffset> make_header() {
  // Zero-filled, so bytes 15 to 127, the data-area length at 124 included, stay 0 until the
  // compiler writes them.
  std::array<std::uint8_t, kDataAreaOffset> header{};
  for (std::size_t i = 0; i < kWrittenIdentification.size(); ++i)
    header[i] = static_cast<std::uint8_t>(kWrittenIdentification[i]);
  return header;
}

bool has_single_target(std::uint8_t type) {
  switch (static_cast<DataType>(type)) {
    case DataType::kIfEqual:
    case DataType::kIfEmpty:
    case DataType::kOn:
    case DataType::kIfExitCode:
    case DataType::kIfKey:
      return true;
    default:
      return false;
  }
}

std::size_t DataHeader::payload_size() const {
  // Two strings of `length` bytes each; a menu adds two bytes per item target counted by b12, e.g.
  // length 5 and b12 3 give 10 + 6 = 16.
  std::size_t size = 2 * static_cast<std::size_t>(length);
  if (type == static_cast<std::uint8_t>(DataType::kMenu)) size += kMenuTargetSize * b12;
  return size;
}

std::array<std::uint8_t, kDataHeaderSize> encode_data_header(const DataHeader& h) {
  std::array<std::uint8_t, kDataHeaderSize> b{};
  b[0] = h.type;
  put_u16(b, 1, h.index);
  b[3] = h.b3;
  b[4] = h.b4;
  b[5] = h.b5;
  put_u16(b, 6, h.length);
  put_u16(b, 8, h.w8);
  b[10] = h.b10;
  b[11] = h.b11;
  b[12] = h.b12;
  b[13] = h.b13;
  return b;
}

std::optional<DataHeader> decode_data_header(std::span<const std::uint8_t> bytes,
                                             std::size_t header_size) {
  // Any other header size, such as 15, is refused before a byte is read.
  if (header_size != kDataHeaderSize && header_size != kDataHeaderSizeV0) return std::nullopt;
  if (bytes.size() < header_size) return std::nullopt;
  // Version "0" has a one-byte index; everything after it sits one byte
  // earlier than in version "1".
  const std::size_t shift = kDataHeaderSize - header_size;
  DataHeader h;
  h.type = bytes[0];
  h.index = shift ? bytes[1] : get_u16(bytes, 1);
  // Maps a version "1" offset to this header's: with shift 1, the length at offset 6 is read from
  // offset 5.
  auto at = [&](std::size_t v1_offset) { return v1_offset - shift; };
  h.b3 = bytes[at(3)];
  h.b4 = bytes[at(4)];
  h.b5 = bytes[at(5)];
  h.length = get_u16(bytes, at(6));
  h.w8 = get_u16(bytes, at(8));
  h.b10 = bytes[at(10)];
  h.b11 = bytes[at(11)];
  h.b12 = bytes[at(12)];
  h.b13 = bytes[at(13)];
  return h;
}

std::array<std::uint8_t, kBlockSize> encode_block(const KeystrokeBlock& block) {
  std::array<std::uint8_t, kBlockSize> b{};
  // A screen-output count of -1 is stored as 0xFFFF; decode_block casts it back to the signed
  // value.
  put_u16(b, kCountOffset, static_cast<std::uint16_t>(block.count));
  for (int i = 0; i < kRecordsPerBlock; ++i) {
    const KeystrokeRecord& r = block.records[i];
    b[kCodesOffset + 2 * i] = r.character;
    b[kCodesOffset + 2 * i + 1] = r.extended;
    put_u16(b, kTicksOffset + 2 * i, r.tick);
    b[kFlagsOffset + i] = r.flags;
  }
  b[kLastBlockOffset] = block.last;
  return b;
}

std::optional<KeystrokeBlock> decode_block(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kBlockSize) return std::nullopt;
  KeystrokeBlock block;
  block.count = static_cast<std::int16_t>(get_u16(bytes, kCountOffset));
  for (int i = 0; i < kRecordsPerBlock; ++i) {
    KeystrokeRecord& r = block.records[i];
    r.character = bytes[kCodesOffset + 2 * i];
    r.extended = bytes[kCodesOffset + 2 * i + 1];
    r.tick = get_u16(bytes, kTicksOffset + 2 * i);
    r.flags = bytes[kFlagsOffset + i];
  }
  block.last = bytes[kLastBlockOffset];
  return block;
}

std::string screen_text(std::span<const std::uint8_t, kBlockSize> block) {
  std::string text;
  // The fixed-size span bounds the loop at 163 bytes, so text without a zero byte stops at the
  // block end with 161 characters.
  for (std::size_t i = kScreenTextOffset; i < kBlockSize && block[i] != 0; ++i)
    text.push_back(static_cast<char>(block[i]));
  return text;
}

}  // namespace vsr::rec
