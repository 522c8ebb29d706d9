// Data records: the directive word by type, then the values from the
// header and the strings of the record.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "compiler/notes.h"
#include "translator/directives.h"
#include "translator/key_names.h"
#include "translator/star_line.h"
#include "translator/timing.h"
#include "translator/windows.h"

namespace vsr::list {
namespace {

using rec::DataType;

// Screen positions: two bytes per cell, 80 cells per row.
constexpr unsigned kRowBytes = 160;
constexpr unsigned kCellBytes = 2;
// A $MatchAt written with "-" for its timeout stores 1 tick, which no
// number of seconds gives.
constexpr std::uint16_t kNoTimeoutTicks = 1;
// Key triplets of $IfKey and $ResumeKey; a $ResumeKey for any key holds
// 0xFF 0xFF 0xFF.
constexpr std::size_t kTripletSize = 3;
constexpr std::uint8_t kAnyKey = 0xFF;

// The directive word of each type; a window's opening line is written
// with its values.
constexpr std::array<std::string_view, rec::kLastDataType + 1> kDirectiveWords = {
    "",
    "",
    "$MatchWait ",
    "$Screen ",
    "$Printer ",
    "$MatchAt ",
    "$MatchFrom ",
    "$MatchTo ",
    "$Get ",
    "$Read ",
    "$Write ",
    "$FirstFile ",
    "$IfEqual ",
    "$IfEmpty ",
    "$On ",
    "$NextFile ",
    "$Assign ",
    "$Close",
    "$Clear ",
    "$Music",
    "$IfExitCode ",
    "$IfKey ",
    "$ResumeKey ",
};

// A string of a record up to its zero byte (or its whole length).
std::string text_of(const std::vector<std::uint8_t>& bytes) {
  std::size_t end = 0;
  while (end < bytes.size() && bytes[end] != 0) ++end;
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end));
}

std::string screen_position(std::uint16_t position) {
  char text[16];
  std::snprintf(text, sizeof text, "%u,%u", position / kRowBytes + 1,
                position % kRowBytes / kCellBytes + 1);
  return text;
}

std::string variable(const rec::DataHeader& h) {
  char text[8];
  std::snprintf(text, sizeof text, "S%u", static_cast<unsigned>(h.w8));
  return text;
}

// The compiler takes the first character after "$Screen " as the
// delimiter of the text, whatever it is: a text that holds a double quote
// gets one it does not hold.
char screen_delimiter(std::string_view text) {
  constexpr std::string_view kPreferred = "\"'/|#%&+=~^!:;,.@";
  for (char c : kPreferred)
    if (text.find(c) == std::string_view::npos) return c;
  for (int c = 0x21; c <= 0xFF; ++c)
    if (text.find(static_cast<char>(c)) == std::string_view::npos) return static_cast<char>(c);
  return '"';
}

void print_screen(ListingState& s, const DataRecordRead& d) {
  std::string text = text_of(d.first);
  text.resize(text.size() >= 2 ? text.size() - 2 : 0);  // the stored CR LF
  const char delimiter = screen_delimiter(text);
  s.out.print("%c%s%c %s\n", delimiter, text.c_str(), delimiter, text_of(d.second).c_str());
}

void print_printer(ListingState& s, const DataRecordRead& d) {
  const std::string file = text_of(d.first);
  if (d.header.b5 != 0) {
    s.out.print("Capture %s\n", file.c_str());
    return;
  }
  // A file name given with N is kept, so that the line compiles back.
  s.out.write(" Normal");
  if (!file.empty()) s.out.print(" %s", file.c_str());
  s.out.write("\n");
}

void print_match(ListingState& s, const DataRecordRead& d) {
  const rec::DataHeader& h = d.header;
  const std::string timeout =
      h.type == static_cast<std::uint8_t>(DataType::kMatchAt) && h.w8 == kNoTimeoutTicks
          ? std::string("-")
          : std::to_string(timeout_seconds(h.w8));
  s.out.print("%s %s %s\n", screen_position(h.word3()).c_str(), timeout.c_str(),
              text_of(d.first).c_str());
}

void print_write(ListingState& s, const DataRecordRead& d) {
  const std::string text = text_of(d.second);
  s.out.print("%s %s", text_of(d.first).c_str(), text.c_str());
  // Stored with its CR LF, the text ends the line itself; without, a "$"
  // says so.
  if (text.empty() || text.back() != '\n') s.out.write("$\n");
}

void print_music(ListingState& s, const DataRecordRead& d) {
  const std::vector<std::uint8_t>& tune = d.first;
  for (std::size_t i = 0; i + 1 < tune.size() && tune[i] != kTuneEnd; i += 2) {
    const std::uint8_t code = tune[i];
    std::string name;
    if (const auto known = note_name(code))
      name = std::string(*known);
    else if (code < kMaxNoteNumber)
      name = std::to_string(code + 1);  // notes written as numbers have no name
    else
      continue;
    s.out.print(" %s/%u", name.c_str(), static_cast<unsigned>(tune[i + 1]));
  }
  s.out.write("\n");
}

void print_if_key(ListingState& s, const DataRecordRead& d) {
  print_target(s, d.header.word3());
  const std::vector<std::uint8_t>& key = d.first;
  if (key.size() >= kTripletSize)
    s.out.print(" %s", name_key_triplet(key[0], key[1], key[2]).c_str());
  s.out.write("\n");
}

void print_resume_key(ListingState& s, const DataRecordRead& d) {
  const std::vector<std::uint8_t>& keys = d.first;
  if (keys.size() >= 2 && keys[0] == kAnyKey && keys[1] == kAnyKey) {
    s.out.write("Any\n");
    return;
  }
  const std::size_t listed = std::min<std::size_t>(d.header.b5, keys.size());
  for (std::size_t i = 0; i + kTripletSize <= listed; i += kTripletSize)
    s.out.print("%s ", name_key_triplet(keys[i], keys[i + 1], keys[i + 2]).c_str());
  s.out.write("\n");
}

void print_window(ListingState& s, const DataRecordRead& d, const rec::KeystrokeRecord& r,
                  bool menu) {
  const rec::DataHeader& h = d.header;
  s.out.print(menu ? "$BeginMenu %d %d %c %lu %c" : "$BeginDisplay %d %d %c %lu %c", h.b3 + 1,
              h.b4 + 1, h.b5, timeout_seconds(h.w8), h.b13);
  if (menu) s.out.print(" %d", r.flags);
  s.out.write("\n");
  print_window_lines(s, d, menu);
  s.out.write(menu ? "$EndMenu\n" : "$EndDisplay\n");
}

}  // namespace

void print_data_record(ListingState& s, const rec::KeystrokeRecord& r) {
  start_own_line(s);
  const DataRecordRead d = s.input.read_data_record(r.tick);
  const rec::DataHeader& h = d.header;
  const std::string first = text_of(d.first);
  const std::string variable_text = variable(h);
  const char* var = variable_text.c_str();
  s.out.write(kDirectiveWords[h.type]);
  switch (static_cast<DataType>(h.type)) {
    case DataType::kDisplay: print_window(s, d, r, false); break;
    case DataType::kMenu: print_window(s, d, r, true); break;
    case DataType::kMatchWait: s.out.print("%lu %s\n", timeout_seconds(h.w8), first.c_str()); break;
    case DataType::kScreen: print_screen(s, d); break;
    case DataType::kPrinter: print_printer(s, d); break;
    case DataType::kMatchAt:
    case DataType::kMatchFrom:
    case DataType::kMatchTo: print_match(s, d); break;
    case DataType::kGet:
      s.out.print("%s %d %s\n", screen_position(h.word3()).c_str(), h.b11, var);
      break;
    case DataType::kRead: s.out.print("%s %s\n", first.c_str(), var); break;
    case DataType::kWrite: print_write(s, d); break;
    case DataType::kFirstFile: s.out.print("%s %s\n", var, first.c_str()); break;
    case DataType::kIfEqual:
      print_target(s, h.word3());
      s.out.print(" %s %s\n", var, first.c_str());
      break;
    case DataType::kIfEmpty:
      print_target(s, h.word3());
      s.out.print(" %s\n", var);
      break;
    case DataType::kOn:
    case DataType::kIfExitCode:
      // The count or the exit code, then the target.
      s.out.print("%d ", static_cast<std::int16_t>(h.w8));
      print_target(s, h.word3());
      s.out.write("\n");
      break;
    case DataType::kNextFile:
    case DataType::kClear: s.out.print("%s\n", var); break;
    case DataType::kAssign: s.out.print("%s %s\n", var, first.c_str()); break;
    case DataType::kClose: s.out.write("\n"); break;
    case DataType::kMusic: print_music(s, d); break;
    case DataType::kIfKey: print_if_key(s, d); break;
    case DataType::kResumeKey: print_resume_key(s, d); break;
  }
}

}  // namespace vsr::list
