// The recording layout: encoders and decoders agree with the byte offsets,
// and a decoder never reads past the bytes it is given.
#include "recording/format.h"

#include <gtest/gtest.h>

#include <vector>

namespace vsr::rec {
namespace {

// Bytes 15 through 127 are all zero, the data-area length field at 124 included.
TEST(Format, HeaderHoldsIdentificationThenZeros) {
  const auto header = make_header();
  EXPECT_EQ(std::string(header.begin(), header.begin() + 15), "Q9 VESPRAL V1.1");
  for (std::size_t i = 15; i < header.size(); ++i) EXPECT_EQ(header[i], 0) << i;
}

TEST(Format, DataHeaderFieldsSitAtTheirOffsets) {
  DataHeader h;
  h.type = 12;
  h.index = 0x0102;
  h.set_word3(0x0304);
  h.b5 = 5;
  h.length = 0x0607;
  h.w8 = 0x0809;
  h.b10 = 10;
  h.b11 = 11;
  h.b12 = 12;
  h.b13 = 13;
  const auto bytes = encode_data_header(h);
  // Each field holds distinct bytes so a swapped order shows: index 0x0102 is stored low byte
  // first as 0x02, 0x01, and likewise length and w8.
  const std::array<std::uint8_t, 14> expected = {12, 0x02, 0x01, 0x04, 0x03, 5,  0x07,
                                                 0x06, 0x09, 0x08, 10,   11,   12, 13};
  EXPECT_EQ(bytes, expected);
  const auto back = decode_data_header(bytes);
  ASSERT_TRUE(back);
  // Decoding and encoding again gives back the same 14 bytes.
  EXPECT_EQ(encode_data_header(*back), bytes);
}

TEST(Format, UnsetHeaderBytesAreFF) {
  DataHeader h;
  h.type = 17;
  h.index = 0;
  h.b5 = 0;
  h.length = 0;
  const auto bytes = encode_data_header(h);
  // Only the fields set above are zero; word3, w8 and b10 to b13 keep the default 0xFF.
  const std::array<std::uint8_t, 14> expected = {17, 0, 0, 0xFF, 0xFF, 0, 0, 0,
                                                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(bytes, expected);
}

TEST(Format, VersionZeroHeaderIsWidenedToTheCurrentLayout) {
  // A 13-byte version "0" header: the one-byte index 0xC8 widens to 200, and every later field
  // sits one byte earlier, so length is read from bytes 5 and 6 as 7.
  const std::vector<std::uint8_t> v0 = {12, 0xC8, 0x04, 0x03, 5, 0x07, 0x00,
                                        0x09, 0x08, 10, 11, 12, 13};
  const auto h = decode_data_header(v0, kDataHeaderSizeV0);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->type, 12);
  EXPECT_EQ(h->index, 200);
  EXPECT_EQ(h->word3(), 0x0304);
  EXPECT_EQ(h->b5, 5);
  EXPECT_EQ(h->length, 7);
  EXPECT_EQ(h->w8, 0x0809);
  EXPECT_EQ(h->b13, 13);
}

TEST(Format, ShortInputDecodesToNothing) {
  const std::vector<std::uint8_t> bytes(kBlockSize, 0xAB);
  // Thirteen bytes are too few for the default 14-byte header but enough for version "0"; twelve
  // are too few even then, and a header size of 15 is refused outright.
  EXPECT_FALSE(decode_data_header(std::span(bytes).first(13)));
  EXPECT_TRUE(decode_data_header(std::span(bytes).first(13), kDataHeaderSizeV0));
  EXPECT_FALSE(decode_data_header(std::span(bytes).first(12), kDataHeaderSizeV0));
  EXPECT_FALSE(decode_data_header(bytes, 15));
  EXPECT_FALSE(decode_block(std::span(bytes).first(kBlockSize - 1)));
  EXPECT_TRUE(decode_block(bytes));
}

TEST(Format, PayloadSizeCountsBothStringsAndMenuTargets) {
  DataHeader h;
  h.type = static_cast<std::uint8_t>(DataType::kMatchWait);
  h.length = 5;
  // A match-wait record counts only its two 5-byte strings.
  EXPECT_EQ(h.payload_size(), 10u);
  h.type = static_cast<std::uint8_t>(DataType::kMenu);
  h.b12 = 3;
  // As a menu with 3 targets it adds 3 × 2 bytes: 10 + 6.
  EXPECT_EQ(h.payload_size(), 16u);
}

TEST(Format, BlockFieldsSitAtTheirOffsets) {
  KeystrokeBlock block;
  block.count = 2;
  block.records[0] = {0x61, 0x1E, 0x1234, 0x02};
  block.records[31] = {0x00, 0x0B, 0xFFFF, 0x06};
  block.last = 1;
  const auto bytes = encode_block(block);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 0x61);
  EXPECT_EQ(bytes[3], 0x1E);
  EXPECT_EQ(bytes[66], 0x34);
  EXPECT_EQ(bytes[67], 0x12);
  EXPECT_EQ(bytes[130], 0x02);
  // Record 31 sits 62 bytes past record 0 in the code pairs and the ticks, and 31 bytes past it in
  // the flags.
  EXPECT_EQ(bytes[2 + 62], 0x00);
  EXPECT_EQ(bytes[3 + 62], 0x0B);
  EXPECT_EQ(bytes[66 + 62], 0xFF);
  EXPECT_EQ(bytes[130 + 31], 0x06);
  EXPECT_EQ(bytes[162], 1);
  EXPECT_EQ(*decode_block(bytes), block);
}

TEST(Format, ScreenOutputBlockKeepsItsCountAndText) {
  std::array<std::uint8_t, kBlockSize> bytes{};
  // Count bytes 0xFF 0xFF decode as the signed -1 of a screen-output block.
  bytes[0] = 0xFF;
  bytes[1] = 0xFF;
  const std::string text = "C:\\> dir";
  std::copy(text.begin(), text.end(), bytes.begin() + 2);
  EXPECT_EQ(decode_block(bytes)->count, kScreenOutputCount);
  EXPECT_EQ(screen_text(bytes), text);
  // Without a zero byte the text runs to the end of the block, no further.
  bytes.fill('x');
  EXPECT_EQ(screen_text(bytes), std::string(kBlockSize - 2, 'x'));
}

}  // namespace
}  // namespace vsr::rec
