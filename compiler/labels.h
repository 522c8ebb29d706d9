// The label machinery that branches and pass 2 share.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/compile_state.h"

namespace vsr::comp {

// A label of the label list and whether a label line has defined it yet.
struct FoundLabel {
  LabelNode* node;
  bool defined;
};

// The label of that name (case ignored), added as only referenced when the
// label list does not hold it yet.
FoundLabel find_label(CompileState& s, std::string_view name);

// The tick word of a branch record: the label's target when it is defined;
// otherwise the open-target mark, and the branch (record number `record`)
// is remembered for pass 2.
std::uint16_t add_branch_reference(CompileState& s, std::string_view name, std::uint32_t record);

}  // namespace vsr::comp
