// Labels and branches, and pass 2, which writes the recording from the
// header, the intermediate data file and the intermediate key file with
// every label target filled in.
#include <cerrno>
#include <vector>

#include "compiler/arguments.h"
#include "compiler/handlers.h"
#include "compiler/labels.h"
#include "compiler/text.h"
#include "recording/ascii.h"

namespace vsr::comp {
namespace {

// Labels are indexed under their upper-cased names, so "my loop", "My Loop" and "MY LOOP" find the
// same node; a name never seen gives null.
LabelNode* indexed_label(CompileState& s, std::string_view name) {
  auto it = s.label_index.find(to_upper(name));
  return it == s.label_index.end() ? nullptr : it->second;
}

// A new label starts undefined with target 0. It keeps the name as written for messages, and the
// index key is upper-cased.
LabelNode* add_label(CompileState& s, std::string_view name) {
  auto* node = new LabelNode{std::string(name), false, 0};
  q_insq(s.labels, node);
  s.label_index.emplace(to_upper(name), node);
  return node;
}

// A target name as written after a directive: trimmed, one colon dropped.
std::string target_name(std::string_view text) { return target_label(trimmed(text)); }

// record_counter is still the number this branch record will get, because append_record comes
// after. The flag string "0" plus the condition digit is read as hex, so $IfTimeout (5) gives "05"
// and flags 0x05. The codes "0b00" give extended 0x0B and character 0.
void add_branch(CompileState& s, rec::Branch condition, const std::string& name) {
  const std::uint16_t tick = add_branch_reference(s, name, s.record_counter);
  const char flags[3] = {'0', static_cast<char>('0' + static_cast<int>(condition)), '\0'};
  append_record(s, tick, KeySource{"0", "0b00", flags});
}

// A condition is chosen by the first prefix the line starts with, case ignored. "$ifmatchX"
// therefore counts as $IfMatch.
struct Condition {
  std::string_view prefix;
  rec::Branch code;
};
// "$IfClo" is enough for $IfClosed.
constexpr Condition kConditions[] = {
    {"$IfMatch", rec::Branch::kIfMatch},     {"$IfNoMatch", rec::Branch::kIfNoMatch},
    {"$IfError", rec::Branch::kIfError},     {"$IfSuccess", rec::Branch::kIfSuccess},
    {"$IfTimeout", rec::Branch::kIfTimeout}, {"$IfClo", rec::Branch::kIfClosed},
};

// --- Pass 2 ------------------------------------------------------------------

void write_output(CompileState& s, File& out, std::span<const std::uint8_t> bytes) {
  if (!out.write_all(bytes)) stop_with_system_error(s, "Error writing output file");
}

// A read that succeeds but returns fewer bytes than asked also stops. errno is set to EIO then, so
// the system message has a cause.
void read_intermediate(CompileState& s, File& in, std::span<std::uint8_t> bytes) {
  auto got = in.read_full(bytes);
  if (!got || *got != bytes.size()) {
    if (got) errno = EIO;
    stop_with_system_error(s, "Error reading intermediate file");
  }
}

void seek_intermediate(CompileState& s, File& in, std::uint64_t offset) {
  if (!in.seek(offset)) stop_with_system_error(s, "Error reading intermediate file");
}

// The target of the next name in the target list. A name that only a
// branch named gets a placeholder: that branch stops pass 2 later with
// "Label %s not found.".
std::uint16_t next_target(CompileState& s, const char* not_found_format) {
  // Targets are taken in queue order. That order must be the order in which pass 1 wrote targeted
  // data records and menu items.
  auto* entry = static_cast<LabelNode*>(q_nextq(s.targets));
  if (entry == nullptr) {
    errno = EIO;
    stop_with_system_error(s, "Error reading intermediate file");
  }
  const LabelNode* label = indexed_label(s, entry->name);
  if (label == nullptr) stop_with(s, not_found_format, entry->name.c_str());
  return label->defined ? label->target : rec::kOpenTarget;
}

// The copy runs in 64 KiB chunks: 100000 bytes go as 65536 then 34464.
void copy_intermediate(CompileState& s, File& in, File& out, std::uint64_t size) {
  std::vector<std::uint8_t> buffer(64 * 1024);
  while (size > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
    std::span<std::uint8_t> part(buffer.data(), chunk);
    read_intermediate(s, in, part);
    write_output(s, out, part);
    size -= chunk;
  }
}

rec::DataHeader read_data_header(CompileState& s, File& in) {
  std::array<std::uint8_t, rec::kDataHeaderSize> bytes;
  read_intermediate(s, in, bytes);
  return *rec::decode_data_header(bytes);
}

// The offset table, then every data record with its targets filled in.
void write_data_area(CompileState& s, File& out) {
  // The first walk writes one 32-bit offset per record. The first offset lies just past the table,
  // kDataAreaOffset + count * kOffsetEntrySize, and each record adds its header and payload size.
  // The walk seeks over payloads and reads only the headers.
  File& in = s.data_file;
  const std::uint32_t count = s.data_record_counter;
  seek_intermediate(s, in, 0);
  std::uint64_t position = rec::kDataAreaOffset + std::uint64_t{rec::kOffsetEntrySize} * count;
  std::uint64_t read_at = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (position > 0xFFFFFFFFu)
      stop_with(s, "The data records do not fit a recording: offsets are 32-bit.\n");
    std::array<std::uint8_t, rec::kOffsetEntrySize> entry;
    rec::put_u32(entry, 0, static_cast<std::uint32_t>(position));
    write_output(s, out, entry);
    const rec::DataHeader header = read_data_header(s, in);
    read_at += rec::kDataHeaderSize + header.payload_size();
    seek_intermediate(s, in, read_at);
    position += rec::kDataHeaderSize + header.payload_size();
  }
  // The end of the last record must fit too, since the data length later written into the header
  // is 32-bit.
  if (position > 0xFFFFFFFFu)
    stop_with(s, "The data records do not fit a recording: offsets are 32-bit.\n");

  // Both the data file and the target queue are rewound, so the second walk meets the names from
  // the first one on.
  seek_intermediate(s, in, 0);
  q_rewindq(s.targets);
  for (std::uint32_t i = 0; i < count; ++i) {
    rec::DataHeader header = read_data_header(s, in);
    if (rec::has_single_target(header.type))
      header.set_word3(next_target(s, "Target label %s not found."));
    write_output(s, out, rec::encode_data_header(header));
    // The copy covers 2 * length bytes. For a music record with a 5-byte tune (length 5), that is
    // the tune plus 5 zero bytes.
    copy_intermediate(s, in, out, 2 * std::uint64_t{header.length});
    // A menu record is followed by b12 entries of kMenuTargetSize bytes. Each entry's 16-bit word
    // is replaced by the next target.
    if (header.type == static_cast<std::uint8_t>(rec::DataType::kMenu)) {
      std::vector<std::uint8_t> words(rec::kMenuTargetSize * header.b12);
      read_intermediate(s, in, words);
      for (std::size_t item = 0; item < header.b12; ++item)
        rec::put_u16(words, rec::kMenuTargetSize * item,
                     next_target(s, "Menu target label %s not found."));
      write_output(s, out, words);
    }
  }
}

// The keystroke blocks, with the target of every open branch filled in.
void write_blocks(CompileState& s, File& out) {
  File& in = s.key_file;
  seek_intermediate(s, in, 0);
  std::uint32_t record = 0;
  std::array<std::uint8_t, rec::kBlockSize> bytes;
  for (;;) {
    auto got = in.read_full(bytes);
    if (!got) stop_with_system_error(s, "Error reading intermediate file");
    // The key file holds whole blocks only, so a short or empty read ends the walk.
    if (*got < bytes.size()) break;
    rec::KeystrokeBlock block = *rec::decode_block(bytes);
    for (int i = 0; i < block.count; ++i, ++record) {
      // record counts across blocks, so it is the global record number that add_branch_reference
      // stored. Only records in reference_index are patched. A key record that merely has a
      // branch's codes and tick 65535 stays as written.
      auto open = s.reference_index.find(record);
      if (open == s.reference_index.end()) continue;
      const std::string& name = *open->second->name;
      const LabelNode* label = indexed_label(s, name);
      if (label == nullptr || !label->defined) stop_with(s, "Label %s not found.", name.c_str());
      block.records[i].tick = label->target;
    }
    write_output(s, out, rec::encode_block(block));
  }
}

}  // namespace

// The first reference to a name creates an undefined node. A forward branch and the later label
// line therefore share one node.
FoundLabel find_label(CompileState& s, std::string_view name) {
  LabelNode* node = indexed_label(s, name);
  if (node == nullptr) node = add_label(s, name);
  return FoundLabel{node, node->defined};
}

// A backward branch gets its target at once. A forward one stores a pointer to the label's name,
// which stays put because each node is allocated on its own.
std::uint16_t add_branch_reference(CompileState& s, std::string_view name, std::uint32_t record) {
  const FoundLabel found = find_label(s, name);
  if (found.defined) return found.node->target;
  auto* reference = new ReferenceNode{&found.node->name, record};
  q_insq(s.references, reference);
  s.reference_index.emplace(record, reference);
  return rec::kOpenTarget;
}

void handle_label_line(CompileState& s, const std::string& line) {
  // The "$" and the trailing ":" are dropped: "$Loop:" names "Loop".
  const std::string_view name = std::string_view(line).substr(1, line.size() - 2);
  LabelNode* node = indexed_label(s, name);
  // A name that was only referenced so far is defined here. Only a second definition is refused,
  // case ignored: "$Loop:" then "$loop:" stops.
  if (node != nullptr && node->defined)
    stop_with(s, "Duplicate label %.*s on line %d.\n", static_cast<int>(name.size()), name.data(),
              s.line_number);
  // The target is the number of the next record, which must stay at most kLastTarget. After 65535
  // records, record_counter is 65535 and the label is refused.
  if (s.record_counter > kLastTarget)
    stop_with(s,
              "Label %.*s on line %d follows record %u, the last record a label can name.\n",
              static_cast<int>(name.size()), name.data(), s.line_number, kLastTarget);
  if (node == nullptr) node = add_label(s, name);
  node->defined = true;
  // A label after the last record names one past the end: "$Goto End" then "$End:" gives target 1.
  node->target = static_cast<std::uint16_t>(s.record_counter);
}

void handle_goto_line(CompileState& s, const std::string& line) {
  // Position 5 follows "$Goto", so "$GotoThere" names "There".
  add_branch(s, rec::Branch::kGoto, target_name(from_position(line, 5)));
}

void handle_if_line(CompileState& s, const std::string& line) {
  // The target is whatever follows the first blank after position 3. With no blank the name is
  // empty and the line is refused below, as is "$IfMatch :", whose name becomes empty once the
  // colon is dropped.
  const std::size_t space = line.find(' ', 3);
  const std::string name =
      space == std::string::npos ? std::string() : target_name(from_position(line, space + 1));
  for (const Condition& condition : kConditions) {
    if (istarts_with(line, condition.prefix)) {
      if (name.empty()) break;
      add_branch(s, condition.code, name);
      return;
    }
  }
  // A misspelt condition or a missing target is no branch at all.
  unrecognized_directive(s, line);
}

void assemble_recording(CompileState& s) {
  // The recording is built in a temporary file beside the output. The output path is reached only
  // by the rename once everything is written.
  File out = create_temporary_beside(s.output_path, s.temporary_output_path);
  if (!out.is_open()) {
    s.temporary_output_path.clear();
    stop_with_system_error(s, "Error creating output file");
  }
  write_output(s, out, rec::make_header());
  if (s.data_record_counter > 0) write_data_area(s, out);

  // The data length is the file size past kDataAreaOffset, so 0 when there are no data records. It
  // is patched into the header, and the file position returns to the end for the blocks.
  auto size = out.size();
  if (!size) stop_with_system_error(s, "Error writing output file");
  std::array<std::uint8_t, rec::kDataLengthSize> length;
  rec::put_u32(length, 0, static_cast<std::uint32_t>(*size - rec::kDataAreaOffset));
  if (!out.seek(rec::kDataLengthOffset)) stop_with_system_error(s, "Error writing output file");
  write_output(s, out, length);
  if (!out.seek(*size)) stop_with_system_error(s, "Error writing output file");

  write_blocks(s, out);
  if (!out.sync_and_close()) stop_with_system_error(s, "Error writing output file");
  if (!rename_file(s.temporary_output_path, s.output_path))
    stop_with_system_error(s, "Error writing output file");
  s.temporary_output_path.clear();

  // The intermediate files are closed before they are removed.
  s.key_file.close();
  s.data_file.close();
  remove_file(kDataFileName);
  remove_file(kKeyFileName);
}

}  // namespace vsr::comp
