// The compile driver: set-up, the pass-1 line loop with its dispatch of `$`
// lines, the block and record steps every handler uses, and the hand-over
// to pass 2.
#include <cassert>
#include <cerrno>
#include <cstdarg>
#include <optional>

#include "compiler/compile.h"
#include "compiler/handlers.h"
#include "compiler/text.h"
#include "platform/lock.h"
#include "recording/ascii.h"

namespace vsr::comp {
namespace {

// How a `$` line is recognised: a keyword compared over its own length
// without regard to case, or a test of its characters.
struct DispatchEntry {
  // Left empty for entries recognised by `test`; dispatch_directive uses the keyword only when
  // `test` is null.
  std::string_view keyword;
  bool (*test)(const std::string& line);
  LineHandler handler;
};

bool is_digit_1_to_9(char c) { return c >= '1' && c <= '9'; }

bool is_parameter_line(const std::string& line) {
  // Only $1 to $9: "$0" passes neither parameter test and falls through to the later entries.
  return line.size() >= 2 && is_digit_1_to_9(line[1]);
}

// Only a capital S: "$s1" is no variable line.
bool is_variable_line(const std::string& line) {
  return line.size() >= 3 && line[1] == 'S' && is_digit_1_to_9(line[2]);
}

// Only reached for non-empty `$` lines, so back() always has a character; "$" alone ends in '$'
// and is refused.
bool is_label_line(const std::string& line) { return line.back() == ':'; }

// First match wins, so the order matters: "$WAITING:" is a $Wait directive,
// and "$ON" takes every line that begins with those three letters.
constexpr DispatchEntry kDispatch[] = {
    {"$SETMODE", nullptr, handle_set_mode},
    {"$PAUSE", nullptr, handle_pause},
    {"$WAIT", nullptr, handle_wait},
    {"$SLEEP", nullptr, handle_sleep},
    {"$RETAINKYBDFLAGS", nullptr, handle_retain_kybd_flags},
    {"$SETPACE", nullptr, handle_set_pace},
    {"$ENABLECTRLALTDEL", nullptr, handle_enable_ctrl_alt_del},
    {"$DISABLECTRLALTDEL", nullptr, handle_disable_ctrl_alt_del},
    {"$DISABLEKYBD", nullptr, handle_disable_kybd},
    {"$ENABLEKYBD", nullptr, handle_enable_kybd},
    {"$FLUSHTYPAHD", nullptr, handle_flush_typ_ahd},
    {"$REBOOT", nullptr, handle_reboot},
    {"$GLEANER", nullptr, handle_gleaner},
    {"$EXITWAIT", nullptr, handle_exit_wait},
    {"$MATCHWAIT", nullptr, handle_match_wait},
    {"$MATCHAT", nullptr, handle_match_at},
    {"$GET", nullptr, handle_get},
    {"$READ", nullptr, handle_read},
    {"$ASSIGN", nullptr, handle_assign},
    {"$MUSIC", nullptr, handle_music},
    {"$FIRSTFILE", nullptr, handle_first_file},
    {"$NEXTFILE", nullptr, handle_next_file},
    {"$WRITE", nullptr, handle_write},
    {"$IFEQUAL", nullptr, handle_if_equal},
    {"$IFEXITCODE", nullptr, handle_if_exit_code},
    {"$IFKEY", nullptr, handle_if_key},
    {"$RESUMEKEY", nullptr, handle_resume_key},
    {"$IFEMPTY", nullptr, handle_if_empty},
    {"$CLEAR", nullptr, handle_clear},
    {"$CLOSE", nullptr, handle_close},
    {"$ON", nullptr, handle_on},
    {"$MATCHFROM", nullptr, handle_match_from},
    {"$MATCHTO", nullptr, handle_match_to},
    {"$SCREEN", nullptr, handle_screen},
    {"$PRINTER", nullptr, handle_printer},
    {"", is_parameter_line, handle_parameter_line},
    {"", is_variable_line, handle_parameter_line},
    {"$Goto", nullptr, handle_goto_line},
    {"$If", nullptr, handle_if_line},
    {"$BeginDisplay", nullptr, handle_begin_display},
    {"$BeginMenu", nullptr, handle_begin_menu},
    {"", is_label_line, handle_label_line},
};
// Pins the table's entry count, so adding or removing an entry means updating this check too.
static_assert(std::size(kDispatch) == 42);

void dispatch_directive(CompileState& s, const std::string& line) {
  for (const DispatchEntry& entry : kDispatch) {
    // Keywords are prefix matches, so "$IfEqual" needs $IFEQUAL ahead of $If, and the label test,
    // last, only sees lines nothing earlier took.
    const bool matches = entry.test ? entry.test(line) : istarts_with(line, entry.keyword);
    if (matches) {
      entry.handler(s, line);
      return;
    }
  }
  unrecognized_directive(s, line);
}

void classify_line(CompileState& s, const std::string& line) {
  // Lines arrive trimmed, so a line of only blanks is empty here and adds nothing.
  if (line.empty()) return;
  const char first = line[0];
  if (first == '*') {
    handle_star_line(s, line);
  } else if (first == '$') {
    dispatch_directive(s, line);
  } else if (is_digit(first)) {
    handle_timed_line(s, line);
  } else if (first == '!') {
    // comment
  } else {
    // A first character other than *, $, a digit or ! ends the compilation with the line shown.
    script_error(s, 2, line, "Unrecognized command on line %d:\n", s.line_number);
  }
}

void write_block(CompileState& s) {
  if (!s.key_file.write_all(rec::encode_block(s.block)))
    stop_with_system_error(s, "Error writing intermediate file");
}

void add_pending_enter(CompileState& s) {
  s.pending_enter = false;
  // The flag is cleared first; after the Enter record make_room frees a slot again, since
  // append_record asserts one is free and the line's handler comes next.
  add_enter_record(s);
  make_room(s);
}

void on_lock_wait() {
  std::fputs("Waiting for another compilation in this directory to finish.\n", stdout);
  std::fflush(stdout);
}

void free_label_nodes(QHandle q) {
  while (void* element = q_remqh(q)) delete static_cast<LabelNode*>(element);
  q_freeq(q);
}

void vprint_message(CompileState& s, int indent, std::string_view shown, const char* format,
                    va_list args) {
  std::vfprintf(s.console.out, format, args);
  // %*s with an empty string prints `indent` blanks; %.*s takes the view's length because a
  // string_view need not end in a zero.
  std::fprintf(s.console.out, "%*s%.*s\n", indent, "", static_cast<int>(shown.size()),
               shown.data());
}

}  // namespace

// Runs after success and after a CompileStop alike, since the state outlives compile_script's try
// block; only queues that were allocated are freed.
CompileState::~CompileState() {
  if (labels != kNoQueue) free_label_nodes(labels);
  if (targets != kNoQueue) free_label_nodes(targets);
  if (references != kNoQueue) {
    while (void* element = q_remqh(references)) delete static_cast<ReferenceNode*>(element);
    q_freeq(references);
  }
}

void script_warning(CompileState& s, int indent, std::string_view shown, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint_message(s, indent, shown, format, args);
  va_end(args);
}

void script_error(CompileState& s, int indent, std::string_view shown, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint_message(s, indent, shown, format, args);
  va_end(args);
  // compile_script catches this and returns 1, so every error unwinds through its catch.
  throw CompileStop{};
}

void stop_with(CompileState& s, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(s.console.out, format, args);
  va_end(args);
  throw CompileStop{};
}

void stop_with_system_error(CompileState& s, const char* words) {
  s.console.system_error(words, errno);
  throw CompileStop{};
}

void check_allocation(CompileState& s, const void* allocation) {
  if (allocation == nullptr) stop_with(s, "Memory allocation failure.\n");
}

void unrecognized_directive(CompileState& s, const std::string& line) {
  script_error(s, 2, line, "Unrecognized directive on line %d:\n", s.line_number);
}

void flush_block(CompileState& s) {
  write_block(s);
  s.block = rec::KeystrokeBlock{};
}

void make_room(CompileState& s) {
  // Only a full block is written; a partial one waits for more records or for the final write in
  // compile_script.
  if (s.block.count == rec::kRecordsPerBlock) flush_block(s);
}

void append_record(CompileState& s, std::uint16_t tick, const KeySource& key) {
  assert(s.block.count < rec::kRecordsPerBlock);
  rec::KeystrokeRecord& slot = s.block.records[s.block.count];
  slot.tick = tick;
  ++s.block.count;
  // Advanced before encode_key fills the codes; it then equals the number of records added, which
  // is the next record's number.
  ++s.record_counter;
  encode_key(slot, key);
}

void append_padded(std::vector<std::uint8_t>& payload, std::string_view text, std::size_t length) {
  assert(text.size() < length);
  payload.insert(payload.end(), text.begin(), text.end());
  // The assert keeps at least one zero: "AB" padded to 4 gives A, B and two zeros.
  payload.insert(payload.end(), length - text.size(), 0);
}

void append_data_record(CompileState& s, rec::DataType type, DataRecord record) {
  // Indexes run 0 to 0xFFFE, so 65535 data records are accepted before this stop.
  if (s.data_record_counter >= kMaxDataRecords)
    stop_with(s, "Too many data records on line %d: a recording holds at most %u.\n",
              s.line_number, kMaxDataRecords);
  if (!s.data_file.is_open()) {
    s.data_file = File::create_exclusive(kDataFileName);
    if (!s.data_file.is_open()) stop_with_system_error(s, "Error opening temporary file:");
  }
  // Type and index are set here whatever the caller put in them; the index is copied before the
  // counter moves on.
  record.header.type = static_cast<std::uint8_t>(type);
  record.header.index = static_cast<std::uint16_t>(s.data_record_counter);
  assert(record.payload.size() == record.header.payload_size());
  const std::uint16_t index = record.header.index;
  ++s.data_record_counter;
  if (!s.data_file.write_all(rec::encode_data_header(record.header)) ||
      !s.data_file.write_all(record.payload))
    stop_with_system_error(s, "Error writing intermediate file");

  // Each name moves into a new node on the targets queue in the record's own order, the order pass
  // 2 meets the record's slots.
  for (std::string& name : record.targets) {
    auto* node = new LabelNode{std::move(name), false, 0};
    q_insq(s.targets, node);
  }
  // The tick word carries the data record index; the caller must already have made room, as
  // append_record asserts.
  append_record(s, index, KeySource{"0", "0a00", record.flag_string});
}

int compile_script(Console& console, const std::string& input_path,
                   const std::string& output_path) {
  CompileState s(console);
  s.output_path = output_path;
  try {
    File script = File::open_read(input_path);
    if (!script.is_open()) stop_with_system_error(s, "Error opening input file");
    LineReader input(std::move(script));
    s.input = &input;

    // The lock lives in this optional until the try block ends, covering both intermediate files
    // and pass 2.
    std::optional<DirectoryLock> lock = DirectoryLock::acquire(kLockFileName, on_lock_wait);
    if (!lock) stop_with_system_error(s, "Error creating lock file");
    // Leftovers of a failed run are removed before the exclusive create, so a file or link already
    // at that name is not written through.
    remove_file(kKeyFileName);
    remove_file(kDataFileName);
    s.key_file = File::create_exclusive(kKeyFileName);
    if (!s.key_file.is_open()) stop_with_system_error(s, "Error creating output file");

    s.references = q_allocq();
    s.labels = q_allocq();
    s.targets = q_allocq();
    q_clearq(s.references);
    q_clearq(s.labels);
    q_clearq(s.targets);

    std::string line;
    while (input.read_line(line)) {
      // Counted before handling, so messages name the 1-based line; blank and comment lines count
      // too.
      ++s.line_number;
      // Room comes before any record of the line: first for a pending Enter, whose helper then
      // makes room again for the line itself.
      make_room(s);
      if (s.pending_enter) add_pending_enter(s);
      classify_line(s, trim_line(line));
    }
    if (input.failed()) stop_with_system_error(s, "Error reading input file");

    if (s.pending_enter) {
      make_room(s);
      add_pending_enter(s);
    }
    // The final block is marked and written even when empty, so every recording has at least one
    // block.
    s.block.last = 1;
    write_block(s);
    assemble_recording(s);
    return 0;
  } catch (const CompileStop&) {
    std::fflush(console.out);
    // Only a temporary recording that pass 2 set up is removed; the intermediate files stay and
    // any earlier file at output_path is untouched.
    if (!s.temporary_output_path.empty()) remove_file(s.temporary_output_path);
    return 1;
  }
}

}  // namespace vsr::comp
