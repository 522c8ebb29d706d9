/*
 * parse_recording checks the header in order: identification, then zero reserved bytes up to the
 * data-length field. Next comes a data area that starts with an offset table, whose first entry
 * also fixes the table's length; each data record must follow the previous one with no gap.
 * Fixed-size keystroke blocks fill the rest of the file. compile_text runs the compiler core in a
 * throwaway directory and captures its console and output file, and expect_refused asserts on that
 * result.
 */
#include "tests/support/recording_view.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "compiler/compile.h"
#include "tests/support/support.h"

namespace vsr::test {

RecordingView parse_recording(const std::vector<std::uint8_t>& bytes) {
  auto fail = [](const std::string& why) { throw std::runtime_error("bad recording: " + why); };
  // Guarantees that every header field read below lies inside the bytes.
  if (bytes.size() < rec::kDataAreaOffset) fail("shorter than its header");
  const std::string_view id(reinterpret_cast<const char*>(bytes.data()),
                            rec::kWrittenIdentification.size());
  if (id != rec::kWrittenIdentification) fail("identification");
  for (std::size_t i = rec::kWrittenIdentification.size(); i < rec::kDataLengthOffset; ++i)
    if (bytes[i] != 0) fail("reserved header byte not zero");

  RecordingView view;
  view.data_length = rec::get_u32(bytes, rec::kDataLengthOffset);
  // 64-bit arithmetic, so a large data_length cannot wrap past the end check.
  const std::uint64_t blocks_at = rec::kDataAreaOffset + std::uint64_t{view.data_length};
  if (blocks_at > bytes.size()) fail("data area runs past the end");
  if (view.data_length > 0) {
    const std::uint32_t first = rec::get_u32(bytes, rec::kDataAreaOffset);
    // The first offset points just past the table, which gives the table's size: first -
    // kDataAreaOffset = 12 means 3 entries, at 4 bytes each.
    if (first < rec::kDataAreaOffset || (first - rec::kDataAreaOffset) % 4 != 0) fail("offset 0");
    const std::size_t count = (first - rec::kDataAreaOffset) / 4;
    std::uint64_t at = first;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t offset = rec::get_u32(bytes, rec::kDataAreaOffset + 4 * i);
      // Each entry must equal the end of the record before it, which chains the records in order.
      if (offset != at) fail("offset table entry " + std::to_string(i));
      view.offsets.push_back(offset);
      // rest ends at the data area's end, so a record cannot extend into the keystroke blocks.
      const std::span<const std::uint8_t> rest(bytes.data() + at, blocks_at - at);
      auto header = rec::decode_data_header(rest);
      if (!header) fail("data record header " + std::to_string(i));
      if (header->index != i) fail("data record index " + std::to_string(i));
      const std::size_t size = header->payload_size();
      if (rec::kDataHeaderSize + size > rest.size()) fail("data record " + std::to_string(i));
      DataRecordView record{*header, std::vector<std::uint8_t>(
                                         rest.begin() + rec::kDataHeaderSize,
                                         rest.begin() + rec::kDataHeaderSize + size)};
      view.data.push_back(std::move(record));
      at += rec::kDataHeaderSize + size;
    }
    // The records must fill the data area exactly, with no bytes left over.
    if (at != blocks_at) fail("data-area length does not match its records");
  }
  // Everything after the data area must be whole blocks.
  if ((bytes.size() - blocks_at) % rec::kBlockSize != 0) fail("partial keystroke block");
  for (std::uint64_t at = blocks_at; at < bytes.size(); at += rec::kBlockSize) {
    const auto block = *rec::decode_block(std::span(bytes.data() + at, rec::kBlockSize));
    if (block.count < 0 || block.count > rec::kRecordsPerBlock) fail("record count");
    // Only the first block.count records of a block are used; blocks keeps each block whole.
    for (int i = 0; i < block.count; ++i) view.records.push_back(block.records[i]);
    view.blocks.push_back(block);
  }
  return view;
}

Compiled compile_text(const std::string& script) {
  TempDir dir;
  write_file(dir / "script.txt", script);
  CapturedConsole captured;
  Compiled result;
  {
    // The compiler gets relative names, so they resolve inside dir. The directory is restored
    // before dir is removed at return.
    ScopedChdir here(dir.path());
    result.status = comp::compile_script(captured.console(), "script.txt", "out.vsr");
  }
  result.out = captured.out();
  result.err = captured.err();
  // recording stays empty when the compiler wrote no file.
  if (std::filesystem::exists(dir / "out.vsr")) result.recording = read_bytes(dir / "out.vsr");
  return result;
}

void expect_refused(const std::string& script, const std::string& message) {
  const Compiled c = compile_text(script);
  // Streaming the script into each check shows which script failed.
  EXPECT_EQ(c.status, 1) << script;
  EXPECT_EQ(c.out, message) << script;
  EXPECT_TRUE(c.recording.empty()) << script;
}

}  // namespace vsr::test
