// Directive records listed back as the directive lines the compiler reads:
// timing, control, branch, parameter and every type of data record,
// windows included, from recordings built byte by byte.
#include "translator/directives.h"

#include <gtest/gtest.h>

#include "translator/test_listing.h"
#include "translator/test_recording.h"

namespace vsr::list {
namespace {

using rec::DataType;
using test::brief;
using test::list_bytes;
using test::padded;
using test::RecordingBuilder;

// Returns only the listing's body, so expectations compare just the lines the records produce. A
// nonzero status fails the test and prints the whole output and error text, but the body is still
// returned so the caller's comparison reports too.
std::string body(const RecordingBuilder& b, bool compressed = false) {
  const test::Listed listed = list_bytes(b.bytes(), brief(compressed));
  EXPECT_EQ(listed.status, 0) << listed.out << listed.err;
  return listed.body;
}

// A recording of exactly one record with the given extended byte, tick word and flags byte, listed
// in the plain style.
std::string one_record(std::uint8_t extended, std::uint16_t tick, std::uint8_t flags) {
  RecordingBuilder b;
  b.add(0, extended, tick, flags);
  return body(b);
}

// Seconds are rounded up: 18 ticks list as 1 and 19 as 2, 546 as 30 and 65520 as 3600. Flags 7
// names no timing, so it falls to the default case and lists as $Pause. A zero tick gives the bare
// word, except for $Wait, which always prints a time.
TEST(PrintTiming, EachTimingRecord) {
  const struct {
    std::uint8_t flags;
    std::uint16_t tick;
    const char* line;
  } cases[] = {
      {0, 0, "$Pause\n"},
      {0, 18, "$Pause 1\n"},
      {0, 65520, "$Pause 3600\n"},
      {0, 19, "$Pause 2\n"},
      {7, 18, "$Pause 1\n"},
      {1, 0, "$ExitWait\n"},
      {1, 546, "$ExitWait 30\n"},
      {3, 18, "$Sleep 1\n"},
      {3, 0, "$Sleep\n"},
      {2, 0, "$Wait 00:00.000\n"},
      {2, 91, "$Wait 00:05.005\n"},
      {2, 55, "$Wait 00:03.028\n"},
      {2, 65535, "$Wait 60:00.852\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(one_record(rec::kTimingRecord, c.tick, c.flags), c.line);
}

// Pace and reboot values come out at 55 milliseconds a tick: 2 ticks give $SetPace 110 and 18 give
// $Reboot 990. Scan 0x70 finds no character, so $DisableKybd stands alone; flags 11 is past the
// last control and prints nothing.
TEST(PrintControl, EachControlRecord) {
  const struct {
    std::uint8_t flags;
    std::uint16_t tick;
    const char* line;
  } cases[] = {
      {0, 0, "$SetMode Normal\n"},
      {1, 0, "$SetMode Func6\n"},
      {2, 2, "$SetPace 110\n"},
      {2, 0, "$SetPace 0\n"},
      {3, 0, "$RetainKybdFlags\n"},
      {4, 0, "$EnableCtrlAltDel\n"},
      {5, 0, "$DisableCtrlAltDel\n"},
      {6, 0, "$Reboot\n"},
      {6, 18, "$Reboot 990\n"},
      {7, 0x1E, "$DisableKybd A\n"},
      {7, 0x02, "$DisableKybd 1\n"},
      {7, 0, "$DisableKybd\n"},
      {7, 0x70, "$DisableKybd\n"},
      {8, 0, "$EnableKybd\n"},
      {9, 0, "$FlushTypAhd\n"},
      {10, 0, "$Gleaner\n"},
      {11, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(one_record(rec::kControlRecord, c.tick, c.flags), c.line);
}

// Tick 0 targets the start of the recording, so the label line is listed before the branch record
// and each of the seven words points back at it; 6 is the last index of kBranchWords.
TEST(PrintBranch, EachConditionToItsLabel) {
  const char* words[] = {"$Goto",      "$IfMatch",   "$IfNoMatch", "$IfError",
                         "$IfSuccess", "$IfTimeout", "$IfClosed"};
  for (std::uint8_t flags = 0; flags <= 6; ++flags)
    EXPECT_EQ(one_record(rec::kBranchRecord, 0, flags),
              std::string("\n$L010:\n") + words[flags] + " L010\n");
}

// The extended byte becomes the digit: flags 0 gives $1, flags 1 gives $S9, and flags 2, neither,
// prints nothing.
TEST(PrintParameter, ParametersAndVariablesOnLinesOfTheirOwn) {
  EXPECT_EQ(one_record(1, 0, 0x00), "$1\n");
  EXPECT_EQ(one_record(9, 0, 0x01), "$S9\n");
  EXPECT_EQ(one_record(3, 0, 0x02), "");
}

// --- Data records -------------------------------------------------------------

rec::DataHeader header(DataType type, std::uint16_t length) {
  // Only type and length are set; every other field keeps rec::DataHeader's default, so cases set
  // what they need through Header or window_header.
  rec::DataHeader h;
  h.type = static_cast<std::uint8_t>(type);
  h.length = length;
  return h;
}

// A data record header with the fields a case sets.
class Header {
 public:
  // Each setter returns the object so a case reads as one chained expression, and the conversion
  // below lets it initialize DataCase::header directly.
  Header(DataType type, std::uint16_t length) : h_(header(type, length)) {}
  // Bytes 3-4: a screen position or a target.
  Header& at(std::uint16_t value) {
    h_.set_word3(value);
    return *this;
  }
  Header& b4(std::uint8_t value) {
    h_.b4 = value;
    return *this;
  }
  Header& b5(std::uint8_t value) {
    h_.b5 = value;
    return *this;
  }
  Header& w8(std::uint16_t value) {
    h_.w8 = value;
    return *this;
  }
  Header& b11(std::uint8_t value) {
    h_.b11 = value;
    return *this;
  }
  operator rec::DataHeader() const { return h_; }

 private:
  rec::DataHeader h_;
};

// Each value is cut to a byte and the rest zero-filled up to length; the music and key cases pass
// twice the header length, the same size strings builds.
std::vector<std::uint8_t> bytes(std::initializer_list<int> values, std::size_t length) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  out.resize(length, 0);
  return out;
}

// Two strings of S bytes each: `first` and `second`, zero-filled.
std::vector<std::uint8_t> strings(std::string_view first, std::string_view second, std::size_t s) {
  // The second area starts right after the first, at offset s.
  std::vector<std::uint8_t> out = padded(first, s);
  const auto rest = padded(second, s);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

struct DataCase {
  const char* what;
  rec::DataHeader header;
  std::vector<std::uint8_t> payload;
  std::string listed;  // the line(s), then the label line when it names the end
};

TEST(PrintDataRecord, EachTypeOfRecord) {
  const std::string end_label = "\n$L010:\n";  // the target 1 is after the one record
  // Positions are byte offsets into a screen of 80 two-byte cells a row: 160 is row 2 column 1,
  // 178 is 160 + 2*9 so row 2 column 10, and 3998 is 24*160 + 2*79 so row 25 column 80. w8 values
  // 0xFFFE and 0xFFFD list as the signed counts -2 and -3.
  const DataCase cases[] = {
      {"MatchWait", Header(DataType::kMatchWait, 5).at(0).w8(546), strings("C:\\>", "", 5),
       "$MatchWait 30 C:\\>\n"},
      {"Screen", Header(DataType::kScreen, 9).b4(8).b5(8), strings("Status\r\n", "STAT.TXT", 9),
       "$Screen \"Status\" STAT.TXT\n"},
      {"Screen without file", header(DataType::kScreen, 9), strings("Status\r\n", "", 9),
       "$Screen \"Status\" \n"},
      {"Screen with a quote", header(DataType::kScreen, 12), strings("say \"hi\"\r\n", "F", 12),
       "$Screen 'say \"hi\"' F\n"},
      {"Printer capture", Header(DataType::kPrinter, 8).b5(1), strings("LPT.OUT", "", 8),
       "$Printer Capture LPT.OUT\n"},
      {"Printer normal", Header(DataType::kPrinter, 1).b5(0), strings("", "", 1),
       "$Printer  Normal\n"},
      {"Printer normal with file", Header(DataType::kPrinter, 6).b5(0), strings("X.TXT", "", 6),
       "$Printer  Normal X.TXT\n"},
      {"MatchAt", Header(DataType::kMatchAt, 6).at(0).w8(91), strings("Ready", "", 6),
       "$MatchAt 1,1 5 Ready\n"},
      {"MatchAt -", Header(DataType::kMatchAt, 6).at(160).w8(1), strings("Ready", "", 6),
       "$MatchAt 2,1 - Ready\n"},
      {"MatchFrom", Header(DataType::kMatchFrom, 2).at(178).w8(1), strings("x", "", 2),
       "$MatchFrom 2,10 0 x\n"},
      {"MatchTo", Header(DataType::kMatchTo, 2).at(3998).w8(0), strings("x", "", 2),
       "$MatchTo 25,80 0 x\n"},
      {"Get", Header(DataType::kGet, 0).at(0).w8(3).b11(80), {}, "$Get 1,1 80 S3\n"},
      {"Read", Header(DataType::kRead, 15).w8(2), strings("C:\\DATA\\IN.TXT", "", 15),
       "$Read C:\\DATA\\IN.TXT S2\n"},
      {"Write", header(DataType::kWrite, 8), strings("LOG.TXT", "Done\r\n", 8),
       "$Write LOG.TXT Done\r\n"},
      {"Write without a line end", header(DataType::kWrite, 8), strings("LOG.TXT", "Done", 8),
       "$Write LOG.TXT Done$\n"},
      {"Write of nothing", header(DataType::kWrite, 8), strings("LOG.TXT", "", 8),
       "$Write LOG.TXT $\n"},
      {"FirstFile", Header(DataType::kFirstFile, 6).w8(1), strings("*.TXT", "", 6),
       "$FirstFile S1 *.TXT\n"},
      {"IfEqual", Header(DataType::kIfEqual, 4).at(1).b5(3).w8(1), strings("yes", "", 4),
       "$IfEqual L010 S1 yes\n" + end_label},
      {"IfEmpty",
       Header(DataType::kIfEmpty, 0).at(1).b5(0).w8(4),
       {},
       "$IfEmpty L010 S4\n" + end_label},
      {"On", Header(DataType::kOn, 0).at(1).w8(0xFFFE).b11(0), {}, "$On -2 L010\n" + end_label},
      {"NextFile", Header(DataType::kNextFile, 0).w8(3), {}, "$NextFile S3\n"},
      {"Assign", Header(DataType::kAssign, 12).w8(1), strings("Hello world", "", 12),
       "$Assign S1 Hello world\n"},
      {"Close", Header(DataType::kClose, 0).b5(0), {}, "$Close\n"},
      {"Clear", Header(DataType::kClear, 0).w8(2), {}, "$Clear S2\n"},
      {"Music", header(DataType::kMusic, 7), bytes({36, 4, 40, 4, 43, 8, 0xFF}, 14),
       "$Music C4/4 E4/4 G4/8\n"},
      {"Music by sharps, rests and numbers", header(DataType::kMusic, 11),
       bytes({1, 2, 8, 1, 0xFE, 20, 0, 3, 48, 9, 0xFF}, 22), "$Music C#1/2 G#1/1 R/20 C1/3 49/9\n"},
      {"Music of a code without a note", header(DataType::kMusic, 5),
       bytes({0x60, 1, 68, 255, 0xFF}, 10), "$Music 69/255\n"},
      {"IfExitCode",
       Header(DataType::kIfExitCode, 0).at(1).w8(0xFFFD),
       {},
       "$IfExitCode -3 L010\n" + end_label},
      {"IfKey", Header(DataType::kIfKey, 3).at(1).b5(3), bytes({0x1B, 0x01, 0x00}, 6),
       "$IfKey L010 <Esc>\n" + end_label},
      {"IfKey Ctrl-M", Header(DataType::kIfKey, 3).at(1).b5(3), bytes({0x0D, 0x1C, 0x04}, 6),
       "$IfKey L010 <Ctrl-M>\n" + end_label},
      {"ResumeKey", Header(DataType::kResumeKey, 6).b5(6), bytes({0, 0x3B, 0, 0, 0x3C, 0}, 12),
       "$ResumeKey <F1> <F2> \n"},
      {"ResumeKey Any", Header(DataType::kResumeKey, 3).b5(3), bytes({0xFF, 0xFF, 0xFF}, 6),
       "$ResumeKey Any\n"},
      {"ResumeKey without keys", Header(DataType::kResumeKey, 0).b5(0), {}, "$ResumeKey \n"},
      {"ResumeKey claiming more keys than it holds", Header(DataType::kResumeKey, 3).b5(9),
       bytes({'a', 0x1E, 0}, 6), "$ResumeKey a \n"},
  };
  // Each case is listed in both styles and must come out the same: no star line is opened around a
  // lone data record.
  for (const DataCase& c : cases) {
    RecordingBuilder b;
    b.data(c.header, c.payload);
    EXPECT_EQ(body(b), c.listed) << c.what;
    EXPECT_EQ(body(b, true), c.listed) << c.what;
  }
}

// The three keystrokes gather into a star line in the compressed style; the data record must end
// it first, and the trailing $ keeps the compiler from adding a carriage return after dir.
TEST(PrintDataRecord, ClosesAnOpenStarLineFirst) {
  RecordingBuilder b;
  b.add('d', 0x20).add('i', 0x17).add('r', 0x13);
  rec::DataHeader h = header(DataType::kClose, 0);
  b.data(h, {});
  EXPECT_EQ(body(b, true), "* dir$\n$Close\n");
}

// --- Windows ------------------------------------------------------------------

// The two pictures of a window, laid out as the compiler lays them out.
struct Window {
  std::string title;
  std::vector<std::string> rows;
  // Body cell attribute; item rows carry it with the low bit set, so '6' becomes '7' and '2'
  // becomes '3'.
  char attribute = '7';
  int first_item = -1;  // body row of the first menu item; -1 for none
};

// Width is the longest of title and rows: for title Hi and rows "line one" and "row2" it is 8, so
// each of the four text rows, borders and carriage return included, is 15 characters, 60 in all.
// The attribute rows come out the same length: 3 + 2 + 9 + 1 for the top one.
std::vector<std::uint8_t> pictures(const Window& w, std::uint16_t& length) {
  std::size_t width = w.title.size();
  for (const auto& r : w.rows) width = std::max(width, r.size());
  std::string text = "lqq" + w.title + std::string(width + 2 - w.title.size(), 'q') + "k\r";
  std::string attr = "555" + std::string(w.title.size(), '1') +
                     std::string(width + 3 - w.title.size(), '5') + "\r";
  for (std::size_t i = 0; i < w.rows.size(); ++i) {
    text += "x  " + w.rows[i] + std::string(width + 2 - w.rows[i].size(), ' ') + "x\r";
    const bool item_row = w.first_item >= 0 && static_cast<int>(i) >= w.first_item;
    const char body = item_row ? static_cast<char>(w.attribute | 1) : w.attribute;
    attr += "5" + std::string(width + 4, body) + "5\r";
  }
  text += "m" + std::string(width + 4, 'q') + "j\r";
  attr += std::string(width + 6, '5') + "\r";
  // Length counts the zero byte after the text, so for the example above it is 61, and strings
  // pads both pictures to it.
  length = static_cast<std::uint16_t>(text.size() + 1);
  return strings(text, attr, length);
}

// The header of a window at row and column counted from 0.
rec::DataHeader window_header(DataType type, std::uint8_t row, std::uint8_t column, char attribute,
                              std::uint16_t timeout, char mode) {
  // Row and column are stored from 0 and listed from 1; timeout goes in w8 and the S or R mode
  // letter in b13.
  rec::DataHeader h = header(type, 0);
  h.b3 = row;
  h.b4 = column;
  h.b5 = static_cast<std::uint8_t>(attribute);
  h.w8 = timeout;
  h.b13 = static_cast<std::uint8_t>(mode);
  return h;
}

// Row length is a whole text row with its borders and carriage return, width + 7: 16 for the
// nine-character "Pick one:".
void set_items(rec::DataHeader& h, std::uint8_t first_item_row, std::uint8_t row_length,
               std::uint8_t items) {
  h.b10 = first_item_row;
  h.b11 = row_length;
  h.b12 = items;
}

// Stored row 2 and column 9 list as 3 and 10, 91 timeout ticks as 5, and row2 keeps its padding to
// the width 8 of "line one".
TEST(PrintWindow, ADisplayWithItsTitleAndPaddedRows) {
  Window w{"Hi", {"line one", "row2"}, '7'};
  rec::DataHeader h = window_header(DataType::kDisplay, 2, 9, '7', 91, 'R');
  const auto payload = pictures(w, h.length);
  RecordingBuilder b;
  b.data(h, payload);
  EXPECT_EQ(body(b), "$BeginDisplay 3 10 7 5 R\n$Title Hi\nline one\nrow2    \n$EndDisplay\n");
}

// An empty window has width 0, so its top and bottom rows are 7 characters each and the length
// with the zero byte is 15. The second record reuses the header with the new length; its row "ab"
// is padded to the 12 characters of the title.
TEST(PrintWindow, ADisplayWithoutTitleOrRowsAndOneWhoseTitleIsWidest) {
  rec::DataHeader h = window_header(DataType::kDisplay, 0, 0, '2', 1, 'S');
  auto payload = pictures(Window{"", {}, '2'}, h.length);
  ASSERT_EQ(h.length, 15);
  RecordingBuilder b;
  b.data(h, payload);
  payload = pictures(Window{"A long title", {"ab"}, '2'}, h.length);
  b.data(h, payload);
  EXPECT_EQ(body(b),
            "$BeginDisplay 1 1 2 0 S\n$EndDisplay\n"
            "$BeginDisplay 1 1 2 0 S\n$Title A long title\nab          \n$EndDisplay\n");
}

// Item targets follow the pictures as two-byte words, low byte first: 3, 1 and 3. Target 1 falls
// after the first menu and target 3 after the keystroke, so those label lines appear there, and
// each item row is prefixed with the label it goes to.
TEST(PrintWindow, AMenuLabelsItsItemRows) {
  // Two static rows, then three items; and a menu without items.
  Window w{"Menu", {"Pick one:", "", "Edit", "Print", "Quit"}, '6', 2};
  rec::DataHeader h = window_header(DataType::kMenu, 4, 19, '6', 0, 'S');
  set_items(h, 2, 9 + 7, 3);
  auto payload = pictures(w, h.length);
  for (std::uint16_t target : {3, 1, 3}) {
    payload.push_back(static_cast<std::uint8_t>(target));
    payload.push_back(0);
  }
  RecordingBuilder b;
  b.data(h, payload, 0x01);
  rec::DataHeader plain = window_header(DataType::kMenu, 0, 0, '2', 182, 'R');
  set_items(plain, 0, 16, 0);
  const auto plain_payload = pictures(Window{"", {"just text"}, '2', 0}, plain.length);
  b.data(plain, plain_payload);
  b.add('a', 0x1E);
  EXPECT_EQ(body(b),
            "$BeginMenu 5 20 6 0 S 1\n$Title Menu\n"
            "Pick one:\n"
            "         \n"
            "$L020  Edit     \n"
            "$L010  Print    \n"
            "$L020  Quit     \n"
            "$EndMenu\n"
            "\n$L010:\n"
            "$BeginMenu 1 1 2 10 R 0\njust text\n$EndMenu\n"
            "00:00.000 a            1e61 00\n"
            "\n$L020:\n");
}

// Three item rows from row 0 but one target, 0: only the first row is labelled, with its label at
// the start, and the rest print as plain text. The cut displays list only as far as their bytes
// go.
TEST(PrintWindow, AMenuWithMoreRowsOrItemsThanItsPictureHoldsPrintsAsFarAsItGoes) {
  Window w{"", {"One", "Two", "Three"}, '2', 0};
  rec::DataHeader h = window_header(DataType::kMenu, 0, 0, '2', 0, 'S');
  set_items(h, 0, 12, 1);
  auto payload = pictures(w, h.length);
  payload.insert(payload.end(), {0, 0});  // one item for three item rows
  RecordingBuilder b;
  b.data(h, payload);
  // A picture cut off without its bottom row or its zero byte.
  rec::DataHeader cut = window_header(DataType::kDisplay, 0, 0, '2', 0, 'S');
  cut.length = 8;
  b.data(cut, strings("x  abcd", "", 8));
  const std::vector<std::uint8_t> unterminated(16, 'x');
  b.data(cut, unterminated);
  EXPECT_EQ(body(b),
            "\n$L010:\n"
            "$BeginMenu 1 1 2 0 S 0\n$L010  One  \nTwo  \nThree\n$EndMenu\n"
            "$BeginDisplay 1 1 2 0 S\na\n$EndDisplay\n"
            "$BeginDisplay 1 1 2 0 S\nxx\n$EndDisplay\n");
}

}  // namespace
}  // namespace vsr::list
