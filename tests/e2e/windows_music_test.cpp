// vsrcomp on script files that mix tunes, display and menu windows, labels
// and branches: the whole recording byte for byte, the same bytes whatever
// the line ends, and the block and tune errors as a user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording/format.h"
#include "tests/support/support.h"

namespace vsr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Compiles one script with vsrcomp and compares the output with a recording built by hand from the
// rec format helpers: header, data length, a table of record offsets, the data records and one
// keystroke block. The script mixes two tunes, a display window, a menu with two choices, labels
// and a backward $Goto, so label references are resolved both forward and backward. The same bytes
// must come out whether lines end in CR LF or LF, and whether or not the last line has an end.
// Each bad script must print its message on stdout, exit with 1 and leave no recording.
constexpr const char* kBanner = "VSRCOMP V2.9a\n";

// Lines of the script, joined with `line_end`.
std::string script(const std::string& line_end, bool end_last_line = true) {
  const char* lines[] = {
      "! A short tour, with a tune",
      "$Start:",
      "$Music C4/4 E4/4 G4/8",
      "$BeginDisplay 2 3 7 1 s",
      "$Title Hi",
      "Hello",
      "$EndDisplay",
      "$IfTimeout Done",
      "$BeginMenu 5 5 2 10 r 1",
      "Go?",
      "$Again  Once more",
      "$Done: Stop",
      "$EndMenu",
      "$Again:",
      "$Goto Start",
      "$Done:",
      "$Music R/2",
  };
  std::string text;
  for (const char* line : lines) text += line + line_end;
  // Removes only the last line's end, so the final line runs to the end of the text.
  if (!end_last_line) text.resize(text.size() - line_end.size());
  return text;
}

void append(Bytes& to, const std::string& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

template <std::size_t N>
void append(Bytes& to, const std::array<std::uint8_t, N>& bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}

// Writes the value in whatever byte order rec::put_u32 uses, so it matches the compiler's own
// encoding.
void append_u32(Bytes& to, std::uint32_t value) {
  std::array<std::uint8_t, 4> bytes;
  rec::put_u32(bytes, 0, value);
  append(to, bytes);
}

rec::DataHeader header(rec::DataType type, std::uint16_t index, std::uint16_t length) {
  rec::DataHeader h;
  h.type = static_cast<std::uint8_t>(type);
  h.index = index;
  h.length = length;
  return h;
}

// What the script above compiles to, written out by hand.
Bytes expected_recording() {
  Bytes out;
  append(out, rec::make_header());
  out.resize(rec::kDataLengthOffset);
  // Each data record is a 14-byte encoded header plus its body, so 14+14, 14+74, 14+166 and 14+6
  // give 28, 88, 180 and 20, and with 16 bytes of offsets 332 in all.
  append_u32(out, 332);  // 4 offsets and records of 28, 88, 180 and 20 bytes
  // Each offset is the one before it plus that record's size: 144+28=172, 172+88=260, 260+180=440.
  for (std::uint32_t offset : {144u, 172u, 260u, 440u}) append_u32(out, offset);

  // The first tune, then as many zeros.
  append(out, rec::encode_data_header(header(rec::DataType::kMusic, 0, 7)));
  out.insert(out.end(), {36, 4, 40, 4, 43, 8, 0xFF, 0, 0, 0, 0, 0, 0, 0});

  rec::DataHeader display = header(rec::DataType::kDisplay, 1, 37);
  // The script's 1-based position "2 3" is stored one lower as 1 and 2, and the option letter s is
  // stored uppercase.
  display.b3 = 1;
  display.b4 = 2;
  display.b5 = '7';
  // The script's timeout of 1 appears here as 18, just as the menu's 10 appears as 182.
  display.w8 = 18;
  display.b13 = 'S';
  append(out, rec::encode_data_header(display));
  // The length 37 takes 3 rows of 12 bytes plus the literal's terminating zero byte.
  append(out, std::string("lqqHiqqqqqk\r"
                          "x  Hello  x\r"
                          "mqqqqqqqqqj\r", 37));
  append(out, std::string("55511555555\r"
                          "57777777775\r"
                          "55555555555\r", 37));

  rec::DataHeader menu = header(rec::DataType::kMenu, 2, 81);
  menu.b3 = 4;
  menu.b4 = 4;
  menu.b5 = '2';
  menu.w8 = 182;
  menu.b10 = 1;
  menu.b11 = 16;
  menu.b12 = 2;
  menu.b13 = 'R';
  append(out, rec::encode_data_header(menu));
  // Five rows of 16 bytes is 80, and the terminating zero makes 81.
  append(out, std::string("lqqqqqqqqqqqqqk\r"
                          "x  Go?        x\r"
                          "x  Once more  x\r"
                          "x  Stop       x\r"
                          "mqqqqqqqqqqqqqj\r", 81));
  append(out, std::string("555555555555555\r"
                          "522222222222225\r"
                          "533333333333335\r"
                          "533333333333335\r"
                          "555555555555555\r", 81));
  // These are keystroke-record indexes: Again: comes before record 4 ($Goto Start) and Done:
  // before record 5 (the last tune). They sit outside the 81-byte length but inside the 180-byte
  // record.
  out.insert(out.end(), {4, 0, 5, 0});  // Again, Done

  append(out, rec::encode_data_header(header(rec::DataType::kMusic, 3, 3)));
  out.insert(out.end(), {0xFE, 2, 0xFF, 0, 0, 0});

  rec::KeystrokeBlock block;
  block.count = 6;
  block.records[0] = {0x00, 0x0A, 0, 0x00};  // tune
  block.records[1] = {0x00, 0x0A, 1, 0x00};  // display
  block.records[2] = {0x00, 0x0B, 5, 0x05};  // $IfTimeout Done, filled in by pass 2
  block.records[3] = {0x00, 0x0A, 2, 0x01};  // menu, incr 1
  // Start: is at record 0, so the backward jump targets index 0.
  block.records[4] = {0x00, 0x0B, 0, 0x00};  // $Goto Start
  block.records[5] = {0x00, 0x0A, 3, 0x00};  // tune
  block.last = 1;
  append(out, rec::encode_block(block));
  return out;
}

TEST(WindowsAndMusic, ScriptCompilesToTheExactRecording) {
  TempDir dir;
  write_file(dir / "TOUR.TXT", script("\r\n"));
  const ToolRun run = run_tool(kVsrcomp, {"TOUR.TXT", "TOUR.VSR"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(read_bytes(dir / "TOUR.VSR"), expected_recording());
  EXPECT_EQ(list_directory(dir.path()), (std::vector<std::string>{"TOUR.TXT", "TOUR.VSR"}));
}

TEST(WindowsAndMusic, LineEndsDoNotChangeTheRecording) {
  const std::pair<const char*, std::string> scripts[] = {
      {"LF", script("\n")},
      {"no line end after the last line", script("\r\n", false)},
  };
  for (const auto& [name, text] : scripts) {
    TempDir dir;
    write_file(dir / "TOUR.TXT", text);
    const ToolRun run = run_tool(kVsrcomp, {"TOUR.TXT", "TOUR.VSR"}, dir.path());
    EXPECT_EQ(run.status, 0) << name << "\n" << run.out;
    EXPECT_EQ(read_bytes(dir / "TOUR.VSR"), expected_recording()) << name;
  }
}

// The Quit case defines Quit only as a menu choice with no "$Quit:" label line, so the $Goto
// cannot find it; that message has no trailing newline.
TEST(WindowsAndMusic, ErrorsStopWithoutARecording) {
  const std::pair<std::string, std::string> cases[] = {
      {"$Music C4/4\r\n$BeginMenu 1 1 7 0\r\nNo end\r\n",
       "$EndMenu not found for $BeginMenu at line 2.\n"},
      {"$BeginDisplay 1 1 7 0\r\n*typed\r\n$EndDisplay\r\n",
       "Invalid line in display beginning at line 1:\n  *typed\n"},
      {"$BeginMenu 1 1 7 0\r\n$Quit: Leave\r\n$EndMenu\r\n$Goto Quit\r\n",
       "Label Quit not found."},
      {"$BeginDisplay 1 1 7 5\r\n$EndDisplay\r\n$Music C4/12/8\r\n",
       "Invalid note duration C4 in line 3.\n  $Music C4/12/8\n"},
      {"$BeginDisplay 1 1 7 4000 r\r\n$EndDisplay\r\n",
       "Maximum timeout of 3600 seconds exceeded on line 1:\n   $BeginDisplay 1 1 7 4000 r\n"},
  };
  for (const auto& [text, message] : cases) {
    TempDir dir;
    write_file(dir / "BAD.TXT", text);
    const ToolRun run = run_tool(kVsrcomp, {"BAD.TXT", "BAD.VSR"}, dir.path());
    EXPECT_EQ(run.status, 1) << text;
    EXPECT_EQ(run.out, kBanner + message) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "BAD.VSR")) << text;
  }
}

}  // namespace
}  // namespace vsr::test
