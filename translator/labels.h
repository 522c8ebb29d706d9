// The labels of a listing: every record number that a branch, a data
// record or a menu item names becomes a label L010, L020 ..., numbered in
// the order of the label queue, which sorts targets as signed 16-bit
// numbers.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "recording/queue.h"
#include "translator/reader.h"

namespace vsr::list {

// One label: a target and its number (1, 2, 3 ... in queue order).
struct LabelEntry {
  std::int16_t target = 0;
  int number = 0;  // up to 65536 labels
};

// The label queue and an index by target beside it, so that looking up
// a target costs no walk of the queue.
class LabelTable {
 public:
  LabelTable();
  ~LabelTable();
  LabelTable(const LabelTable&) = delete;
  LabelTable& operator=(const LabelTable&) = delete;

  // Enters the targets (duplicates allowed) into the queue and numbers them.
  void build(std::vector<std::uint16_t> targets);
  // The label number of a target, if the target has a label.
  std::optional<int> number_of(std::uint16_t target) const;
  // Number of labels.
  std::size_t size() const { return entries_.size(); }

 private:
  QHandle queue_;
  std::deque<LabelEntry> entries_;        // the queue's elements
  std::vector<const LabelEntry*> index_;  // queue order, searched by target
};

// The queue's order: -1, 0 or 1 as the queued entry's target is less than,
// equal to or greater than the new one's, both signed 16-bit.
std::int16_t compare_targets(const void* queued, const void* added);

// The label's name as printed: "L" and 10 x its number in three digits or
// more (L010, L1000).
std::string label_name(int number);

// The pre-scan: builds the labels from every target of a branch record, of
// a single-target data record and of a menu item. It reads every block and
// every data record a block refers to, so a damaged recording is reported
// before any of its listing is written.
void collect_targets(RecordingReader& input, LabelTable& labels);

}  // namespace vsr::list
