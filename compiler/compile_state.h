// The state of one compilation and the common steps by which every kind of
// script line adds its records.
//
// Pass 1 keeps one keystroke block in memory and spills full blocks to the
// intermediate key file; data records go straight to the intermediate data
// file. Labels, open branches and the label names of data records live in
// three queues of the queue library, each with a name index beside it so
// that lookups stay cheap however many labels a script has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "recording/format.h"
#include "recording/queue.h"

namespace vsr::comp {

// Thrown after a compile error's message has been printed; compile_script
// turns it into exit status 1.
struct CompileStop {};

// Names of the intermediate files and of the lock that guards them, in the
// current directory.
inline constexpr const char* kKeyFileName = "VESPRAL2.$$1";
inline constexpr const char* kDataFileName = "VESPRAL2.$$2";
inline constexpr const char* kLockFileName = "VESPRAL2.LCK";

// The greatest record number a target can name: 0xFFFF marks a branch whose
// target pass 2 still has to fill in.
inline constexpr std::uint32_t kLastTarget = 0xFFFE;
// Data record indexes are u16.
inline constexpr std::uint32_t kMaxDataRecords = 0xFFFF;

// A label of the label list (and, with `defined` false, an entry of the
// target list). Names are compared without regard to case.
struct LabelNode {
  std::string name;
  bool defined = false;
  std::uint16_t target = 0;  // record number of the first record after the label
};

// A branch whose label was not defined when the branch was compiled.
struct ReferenceNode {
  const std::string* name;  // the label node's own name string
  std::uint32_t record;     // record number of the branch record
};

// Where a record's codes come from (see encode_key): a key token, and the
// code string "eeaa" and flag string "ff" when they are given (non-empty).
struct KeySource {
  std::string token;
  std::string code;
  std::string flags;
};

// What a directive hands to append_data_record: the header fields it sets
// (type and index are filled in), the payload, the label names the record
// holds in the order pass 2 meets their slots, and the flag string of its
// keystroke record.
struct DataRecord {
  rec::DataHeader header;
  std::vector<std::uint8_t> payload;
  std::vector<std::string> targets;
  std::string flag_string = "00";
};

struct CompileState {
  explicit CompileState(Console& c) : console(c) {}
  CompileState(const CompileState&) = delete;
  CompileState& operator=(const CompileState&) = delete;
  ~CompileState();

  Console& console;
  LineReader* input = nullptr;  // the script; block directives read on
  int line_number = 0;          // lines read so far

  File key_file;   // intermediate key file
  File data_file;  // intermediate data file, made at the first data record

  rec::KeystrokeBlock block;       // block.count is also the next free slot
  std::uint32_t record_counter = 0;  // records added so far = next record number
  std::uint16_t running_time = 0;    // ticks since the start, wrapping
  bool pending_enter = false;
  bool escape = false;
  std::uint32_t data_record_counter = 0;
  int on_ordinal = 0;  // $On directives compiled so far

  QHandle labels = kNoQueue;      // LabelNode*
  QHandle references = kNoQueue;  // ReferenceNode*
  QHandle targets = kNoQueue;     // LabelNode*, names of data-record targets
  std::unordered_map<std::string, LabelNode*> label_index;  // by upper-case name
  std::unordered_map<std::uint32_t, ReferenceNode*> reference_index;  // by record

  // Set by pass 2: the file being written and its temporary name.
  std::string output_path;
  std::string temporary_output_path;
};

// --- Messages ----------------------------------------------------------------

// Prints a message (a format holding its own arguments, normally the line
// number) and then `shown` on a line of its own after `indent` blanks.
void script_warning(CompileState& s, int indent, std::string_view shown, const char* format, ...)
    VSR_PRINTF(4, 5);
// The same, then stops the compilation.
[[noreturn]] void script_error(CompileState& s, int indent, std::string_view shown,
                               const char* format, ...) VSR_PRINTF(4, 5);
// Prints a message without a shown line, then stops.
[[noreturn]] void stop_with(CompileState& s, const char* format, ...) VSR_PRINTF(2, 3);
// Reports `words` in the system error report form with the current errno,
// then stops.
[[noreturn]] void stop_with_system_error(CompileState& s, const char* words);

// Ends the program's work on an allocation that returned nothing.
void check_allocation(CompileState& s, const void* allocation);

// --- Records -----------------------------------------------------------------

// Writes the current block to the intermediate key file and clears it.
void flush_block(CompileState& s);
// Flushes the block when it holds 32 records.
void make_room(CompileState& s);
// Adds one record at the next slot with the given tick word. The caller has
// made room.
void append_record(CompileState& s, std::uint16_t tick, const KeySource& key);
// Writes a data record to the intermediate data file, queues its label
// names, and adds its keystroke record (extended code 0x0A, tick word = the
// record's index).
void append_data_record(CompileState& s, rec::DataType type, DataRecord record);

// Payload helpers: `text` and a zero, then zero bytes up to `length`.
void append_padded(std::vector<std::uint8_t>& payload, std::string_view text, std::size_t length);

}  // namespace vsr::comp
