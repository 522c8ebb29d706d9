/*
 * Builds the label table of a listing. collect_targets walks every keystroke block and each data
 * record the blocks refer to, and gathers branch, single-target and menu targets.
 * LabelTable::build sorts and deduplicates them, enters them into a queue kept in compare_targets
 * order, numbers them by walking that queue, and keeps an index in the same order for number_of's
 * binary search. The entries live in a std::deque, so the pointers held by the queue and the index
 * stay valid as later entries are appended.
 */
#include "translator/labels.h"

#include <algorithm>
#include <cstdio>

namespace vsr::list {
namespace {

// The targets are compared as signed 16-bit numbers, so 40000 (that is, -25536) sorts before 0.
bool signed_less(std::uint16_t a, std::uint16_t b) {
  return static_cast<std::int16_t>(a) < static_cast<std::int16_t>(b);
}

}  // namespace

std::int16_t compare_targets(const void* queued, const void* added) {
  const auto a = static_cast<const LabelEntry*>(queued)->target;
  const auto b = static_cast<const LabelEntry*>(added)->target;
  return static_cast<std::int16_t>(a < b ? -1 : (a > b ? 1 : 0));
}

LabelTable::LabelTable() : queue_(q_allocq()) { q_clearq(queue_); }

LabelTable::~LabelTable() { q_freeq(queue_); }

void LabelTable::build(std::vector<std::uint16_t> targets) {
  // Entered in queue order, each new entry goes to the tail at the cost of
  // two comparisons, however many labels there are.
  std::sort(targets.begin(), targets.end(), signed_less);
  // std::unique removes only adjacent repeats, so it relies on the sort having put equal targets
  // side by side; without it a repeated target would get two labels.
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  for (std::uint16_t target : targets) {
    entries_.push_back(LabelEntry{static_cast<std::int16_t>(target), 0});
    q_sinsq(queue_, &entries_.back(), compare_targets);
  }
  // Numbering starts at 1 and follows the queue, which holds the same order as the sorted vector,
  // so index_ ends up in ascending signed order.
  int number = 0;
  q_rewindq(queue_);
  while (auto* entry = static_cast<LabelEntry*>(q_nextq(queue_))) {
    entry->number = ++number;
    index_.push_back(entry);
  }
}

std::optional<int> LabelTable::number_of(std::uint16_t target) const {
  const auto wanted = static_cast<std::int16_t>(target);
  // The binary search is valid only because index_ is in ascending signed order, and it compares
  // with the same signed type the sort used.
  auto it = std::lower_bound(index_.begin(), index_.end(), wanted,
                             [](const LabelEntry* e, std::int16_t t) { return e->target < t; });
  if (it == index_.end() || (*it)->target != wanted) return std::nullopt;
  return (*it)->number;
}

std::string label_name(int number) {
  char text[16];
  // %03d pads to three digits at least, so 1 gives "L010" and 100 gives "L1000".
  std::snprintf(text, sizeof text, "L%03d", 10 * number);
  return text;
}

void collect_targets(RecordingReader& input, LabelTable& labels) {
  std::vector<std::uint16_t> targets;
  for (std::uint64_t b = 0;; ++b) {
    const auto read = input.read_block(b);
    if (!read) break;
    const rec::KeystrokeBlock& block = read->block;
    for (int i = 0; i < block.count; ++i) {
      const rec::KeystrokeRecord& r = block.records[i];
      // Only records whose character code is 0 can be branch or data records; typed keys are
      // skipped.
      if (r.character != 0) continue;
      if (r.extended == rec::kBranchRecord) {
        targets.push_back(r.tick);
      } else if (r.extended == rec::kDataRecord) {
        // The tick word of a data record is its index in the offset table. Reading the record here
        // also checks it, so a damaged record stops the run before anything is written.
        const DataRecordRead data = input.read_data_record(r.tick);
        if (rec::has_single_target(data.header.type)) targets.push_back(data.header.word3());
        targets.insert(targets.end(), data.targets.begin(), data.targets.end());
      }
    }
  }
  labels.build(std::move(targets));
}

}  // namespace vsr::list
