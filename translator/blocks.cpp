#include "translator/blocks.h"

#include <algorithm>

#include "translator/directives.h"
#include "translator/key_names.h"
#include "translator/records.h"
#include "translator/star_line.h"
#include "translator/timing.h"

namespace vsr::list {
namespace {

constexpr std::uint64_t kLastTarget = 0xFFFF;

void write_screen_output(ListingState& s, const std::array<std::uint8_t, rec::kBlockSize>& bytes) {
  start_own_line(s);
  std::string text = rec::screen_text(bytes);
  // A line feed would end the comment and leave the rest as a script line.
  std::replace(text.begin(), text.end(), '\n', ' ');
  s.out.write("\n!---------Screen Output---------\n! ");
  s.out.write(text);
  s.out.write("\n!-------------------------------\n");
}

void write_key(ListingState& s, const rec::KeystrokeRecord& r) {
  const std::string name = name_key(r.character, r.extended);
  if (s.compressed) {
    write_star_key(s, r, name);
    return;
  }
  s.out.print("%s %-12s %02x%02x %02x\n", format_time(s.delay).c_str(), name.c_str(), r.extended,
              r.character, r.flags);
}

// A $Gleaner written from a timed line carries the running time, and
// takes the place of a key in the timing.
bool is_timed_gleaner(const rec::KeystrokeRecord& r) {
  return classify(r) == RecordClass::kControl &&
         r.flags == static_cast<std::uint8_t>(rec::Control::kGleaner) && r.tick != 0;
}

void translate_record(ListingState& s, const rec::KeystrokeRecord& r) {
  const RecordClass kind = classify(r);
  // Every key counts for timing, those without a character code included.
  const bool timed = kind == RecordClass::kKey || is_timed_gleaner(r);
  s.delay = timed ? static_cast<std::uint16_t>(r.tick - s.previous_time) : 0;
  switch (kind) {
    case RecordClass::kKey: write_key(s, r); break;
    case RecordClass::kParameter: print_parameter(s, r); break;
    case RecordClass::kData: print_data_record(s, r); break;
    case RecordClass::kBranch: print_branch(s, r); break;
    case RecordClass::kTiming: print_timing(s, r); break;
    case RecordClass::kControl: print_control(s, r); break;
  }
  if (timed) s.previous_time = r.tick;
}

}  // namespace

bool write_label_line(ListingState& s, std::uint64_t record_number) {
  if (record_number > kLastTarget) return false;
  const auto number = s.labels.number_of(static_cast<std::uint16_t>(record_number));
  if (!number) return false;
  start_own_line(s);
  s.out.write("\n$");
  s.out.write(label_name(*number));
  s.out.write(":\n");
  return true;
}

std::uint64_t translate_blocks(ListingState& s) {
  std::uint64_t record_number = 0;
  std::uint64_t b = 0;
  std::int16_t last_count = 0;
  for (;; ++b) {
    const auto read = s.input.read_block(b);
    if (!read) break;
    const rec::KeystrokeBlock& block = read->block;
    last_count = block.count;
    if (block.count == rec::kScreenOutputCount) {
      write_screen_output(s, read->bytes);
      continue;
    }
    for (int i = 0; i < block.count; ++i, ++record_number) {
      write_label_line(s, record_number);
      translate_record(s, block.records[i]);
      split_long_line(s);
    }
  }
  // Branches to a label after the last record need it to compile.
  if (!write_label_line(s, record_number) && b > 1 && last_count == 0) {
    // The compiler writes an empty last block when a line follows the
    // record that filled a block: a line that adds no record brings it back.
    start_own_line(s);
    s.out.write("\n");
  }
  return record_number;
}

}  // namespace vsr::list
