// Display and menu blocks: the window pictures byte for byte, the header
// values from the opening line, reading the block from the script, the
// menu's item targets, and the block errors and limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_view.h"

namespace vsr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The parts of a window's data record, pictures as text so that a failure
// shows them readably.
struct WindowRecord {
  rec::DataHeader header;
  rec::KeystrokeRecord record;
  std::string text;
  std::string attributes;
  Bytes targets;
};

std::string as_text(const Bytes& bytes, std::size_t from, std::size_t to) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                     bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

// The window record of a script whose first data record is a window.
WindowRecord window_of(const std::string& script) {
  const Compiled c = compile_text(script);
  EXPECT_EQ(c.status, 0) << script << "\n" << c.out;
  if (c.status != 0) return {};
  const RecordingView v = c.view();
  EXPECT_FALSE(v.data.empty());
  if (v.data.empty()) return {};
  const DataRecordView& d = v.data[0];
  const std::size_t length = d.header.length;
  WindowRecord w{d.header, {}, as_text(d.payload, 0, length),
                 as_text(d.payload, length, 2 * length),
                 Bytes(d.payload.begin() + static_cast<std::ptrdiff_t>(2 * length), d.payload.end())};
  for (const rec::KeystrokeRecord& r : v.records)
    if (r.extended == rec::kDataRecord && r.tick == 0) w.record = r;
  return w;
}

std::string with_zero(std::string picture) { return picture + std::string(1, '\0'); }

TEST(Display, SmallDisplayByteForByte) {
  const WindowRecord w =
      window_of("$BeginDisplay 3 10 7 5 r\n$Title Hi\nab\n c \n$EndDisplay\n");
  EXPECT_EQ(w.text, with_zero("lqqHiqqqk\r"
                              "x  ab   x\r"
                              "x   c   x\r"
                              "mqqqqqqqj\r"));
  EXPECT_EQ(w.attributes, with_zero("555115555\r"
                                    "577777775\r"
                                    "577777775\r"
                                    "555555555\r"));
  rec::DataHeader expected;  // every byte a display does not use stays 0xFF
  expected.type = 0;
  expected.index = 0;
  expected.b3 = 2;  // row and column from 0
  expected.b4 = 9;
  expected.b5 = '7';
  expected.length = 41;
  expected.w8 = 91;  // 5 s
  expected.b13 = 'R';
  EXPECT_EQ(rec::encode_data_header(w.header), rec::encode_data_header(expected));
  EXPECT_TRUE(w.targets.empty());
  EXPECT_EQ(w.record, (rec::KeystrokeRecord{0x00, 0x0A, 0, 0x00}));
}

TEST(Menu, SmallMenuByteForByte) {
  const WindowRecord w = window_of(
      "$BeginMenu 2 5 6 0 s 1\n"
      "$Title Menu\n"
      "Pick one:\n"
      "$Yes: Go on\n"
      "$No   Stop  \n"
      "after\n"
      "$EndMenu\n"
      "$Yes:\n"
      "$Music C4/1\n"
      "$No:\n");
  // The item rows, and the static row after them, carry "6" with its
  // lowest bit set.
  EXPECT_EQ(w.text, with_zero("lqqMenuqqqqqqqk\r"
                              "x  Pick one:  x\r"
                              "x  Go on      x\r"
                              "x  Stop       x\r"
                              "x  after      x\r"
                              "mqqqqqqqqqqqqqj\r"));
  EXPECT_EQ(w.attributes, with_zero("555111155555555\r"
                                    "566666666666665\r"
                                    "577777777777775\r"
                                    "577777777777775\r"
                                    "577777777777775\r"
                                    "555555555555555\r"));
  rec::DataHeader expected;
  expected.type = 1;
  expected.index = 0;
  expected.b3 = 1;
  expected.b4 = 4;
  expected.b5 = '6';
  expected.length = 97;
  expected.w8 = 1;    // a timeout of 0 is stored as 1 tick
  expected.b10 = 1;   // first item row
  expected.b11 = 16;  // row length with its CR
  expected.b12 = 2;   // items
  expected.b13 = 'S';
  EXPECT_EQ(rec::encode_data_header(w.header), rec::encode_data_header(expected));
  // Yes names record 1 (the music record), No record 2 (the end).
  EXPECT_EQ(w.targets, (Bytes{1, 0, 2, 0}));
  EXPECT_EQ(w.record, (rec::KeystrokeRecord{0x00, 0x0A, 0, 0x01}));  // incr 1
}

struct PictureCase {
  std::string script;
  std::string text;  // without the terminating zero
  std::string attributes;
};

TEST(Window, PicturesOfEveryShape) {
  const PictureCase cases[] = {
      // No title and no rows: W is 0.
      {"$BeginDisplay 1 1 7 0\n$EndDisplay\n", "lqqqqk\rmqqqqj\r", "555555\r555555\r"},
      // A title wider than the rows sets the width; a later $Title replaces
      // an earlier one, and an empty one means no title.
      {"$BeginDisplay 1 1 7 0\nab\n$Title first\n$title   Wide title  \n$EndDisplay\n",
       "lqqWide titleqqk\rx  ab          x\rmqqqqqqqqqqqqqqj\r",
       "5551111111111555\r5777777777777775\r5555555555555555\r"},
      {"$BeginDisplay 1 1 7 0\n$Title\nab\n$EndDisplay\n", "lqqqqqqk\rx  ab  x\rmqqqqqqj\r",
       "55555555\r57777775\r55555555\r"},
      // Rows are kept verbatim: blanks, empty rows, "!" rows; a tab is one
      // cell.
      {"$BeginDisplay 1 1 7 0\n  a \n\n! b\n\tc\n$EndDisplay\n",
       "lqqqqqqqqk\rx    a   x\rx        x\rx  ! b   x\rx  \tc    x\rmqqqqqqqqj\r",
       "5555555555\r5777777775\r5777777775\r5777777775\r5777777775\r5555555555\r"},
      // A menu without items shows every row with the lowest bit set; "3"
      // stays "3".
      {"$BeginMenu 1 1 2 0\nOne\nTwo\n$EndMenu\n", "lqqqqqqqk\rx  One  x\rx  Two  x\rmqqqqqqqj\r",
       "555555555\r533333335\r533333335\r555555555\r"},
      {"$BeginMenu 1 1 3 0\nOne\n$EndMenu\n", "lqqqqqqqk\rx  One  x\rmqqqqqqqj\r",
       "555555555\r533333335\r555555555\r"},
      // The first item row may be the first row; an empty item text is a row.
      {"$BeginMenu 1 1 6 0\n$A\nstatic\n$B  b\n$EndMenu\n$A:\n$B:\n",
       "lqqqqqqqqqqk\rx          x\rx  static  x\rx  b       x\rmqqqqqqqqqqj\r",
       "555555555555\r577777777775\r577777777775\r577777777775\r555555555555\r"},
  };
  for (const PictureCase& c : cases) {
    const WindowRecord w = window_of(c.script);
    EXPECT_EQ(w.text, with_zero(c.text)) << c.script;
    EXPECT_EQ(w.attributes, with_zero(c.attributes)) << c.script;
    EXPECT_EQ(w.header.length, c.text.size() + 1) << c.script;
  }
}

TEST(Menu, ItemRowsAndTheirLabels) {
  const WindowRecord w = window_of(
      "$BeginMenu 1 1 6 0\n"
      "first\n"
      "second\n"
      "$Quit   Leave the menu  \n"
      "$Next 00:01.000\n"
      "$Back:\tGo back\n"
      "$EndMenu\n"
      "10 a\n"
      "$Next:\n"
      "$back:\n"
      "$Quit:\n");
  EXPECT_EQ(w.header.b10, 2);
  EXPECT_EQ(w.header.b12, 3);
  EXPECT_EQ(w.header.b11, 14 + 7);
  // Labels in item order, all defined after "10 a" (record 1): Quit, Next,
  // and Back, which loses its colon and matches "$back:".
  EXPECT_EQ(w.targets, (Bytes{2, 0, 2, 0, 2, 0}));
  const std::string rows = w.text.substr(w.text.find('\r') + 1);
  EXPECT_EQ(rows.substr(0, 5 * 21),
            "x  first           x\r"
            "x  second          x\r"
            "x  Leave the menu  x\r"
            "x  00:01.000       x\r"
            "x  Go back         x\r");
}

TEST(Menu, TargetsFollowTheLabelsOfTheScript) {
  const WindowRecord w = window_of(
      "$Top:\n"
      "10 a\n"
      "$BeginMenu 1 1 6 0\n"
      "$Top\n"
      "$End\n"
      "$Mid\n"
      "$EndMenu\n"
      "10 b\n"
      "$Mid:\n"
      "10 c\n"
      "$End:\n");
  EXPECT_EQ(w.targets, (Bytes{0, 0, 4, 0, 3, 0}));
}

struct OpeningCase {
  std::string script;
  std::uint8_t row, column, attribute;
  std::uint16_t timeout;
  std::uint8_t mode, flags;
};

TEST(Window, OpeningLineFields) {
  const OpeningCase cases[] = {
      {"$BeginDisplay 3 10 7 5 r\n$EndDisplay\n", 2, 9, '7', 91, 'R', 0},
      {"$BeginDisplay 3 10 7 0\n$EndDisplay\n", 2, 9, '7', 1, 'S', 0},
      {"$BeginDisplay 1 1 p 1 S\n$EndDisplay\n", 0, 0, 'p', 18, 'S', 0},
      {"$BeginDisplay 1 1 7 3600 x\n$EndDisplay\n", 0, 0, '7', 65520, 'X', 0},
      // Fields are read as scanf reads them: the attribute is one character
      // and the timeout may follow it at once.
      {"$BeginDisplay3 10 75 r\n$EndDisplay\n", 2, 9, '7', 91, 'R', 0},
      {"$BEGINDISPLAY\t25\t80\t2\t1\tr\n$EndDisplay\n", 24, 79, '2', 18, 'R', 0},
      {"$BeginMenu 1 1 7 1 r 1\n$EndMenu\n", 0, 0, '7', 18, 'R', 1},
      {"$BeginMenu 1 1 7 1 r 2\n$EndMenu\n", 0, 0, '7', 18, 'R', 0},
      {"$BeginMenu 1 1 7 1 r\n$EndMenu\n", 0, 0, '7', 18, 'R', 0},
      {"$BeginMenu 1 1 7 1 r x\n$EndMenu\n", 0, 0, '7', 18, 'R', 0},
      // Without a mode letter the sixth field is taken as the mode.
      {"$BeginMenu 1 1 7 1 1\n$EndMenu\n", 0, 0, '7', 18, '1', 0},
  };
  for (const OpeningCase& c : cases) {
    const WindowRecord w = window_of(c.script);
    EXPECT_EQ(w.header.b3, c.row) << c.script;
    EXPECT_EQ(w.header.b4, c.column) << c.script;
    EXPECT_EQ(w.header.b5, c.attribute) << c.script;
    EXPECT_EQ(w.header.w8, c.timeout) << c.script;
    EXPECT_EQ(w.header.b13, c.mode) << c.script;
    EXPECT_EQ(w.record.flags, c.flags) << c.script;
  }
}

TEST(Window, BlockLinesAreCountedAndTheirLineEndsRemoved) {
  const std::string lf =
      "10 a\n$BeginMenu 1 1 6 0\n$Title T\n row \n$Go  Go on\n$EndMenu\n$Go:\n"
      "$BeginDisplay 1 1 7 0\nx\n$EndDisplay and the rest\n10 b\n";
  std::string crlf;
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  const Compiled a = compile_text(lf);
  const Compiled b = compile_text(crlf);
  ASSERT_EQ(a.status, 0) << a.out;
  EXPECT_EQ(b.status, 0) << b.out;
  EXPECT_EQ(a.recording, b.recording);
  const RecordingView v = a.view();
  ASSERT_EQ(v.data.size(), 2u);
  EXPECT_EQ(as_text(v.data[0].payload, 0, v.data[0].header.length),
            with_zero("lqqTqqqqqqk\rx   row   x\rx  Go on  x\rmqqqqqqqqqj\r"));
  ASSERT_EQ(v.records.size(), 4u);

  // A last line without a line end keeps its last character.
  EXPECT_EQ(compile_text("$BeginDisplay 1 1 7 0\nab\n$EndDisplay").status, 0);
  EXPECT_EQ(compile_text("$BeginDisplay 1 1 7 0\nab").out,
            "$EndDisplay not found for $BeginDisplay at line 1.\n");
  const Compiled menu = compile_text("$BeginMenu 1 1 7 0\n$Quit\n$EndMenu");
  EXPECT_EQ(menu.out, "Menu target label Quit not found.");

  // Lines after a block keep their numbers.
  EXPECT_EQ(compile_text("$BeginDisplay 1 1 7 0\n\n\n$EndDisplay\nHello\n").out,
            "Unrecognized command on line 5:\n  Hello\n");
  EXPECT_EQ(compile_text("$BeginMenu 1 1 7 0\r\n\r\n$EndMenu\r\nHello\r\n").out,
            "Unrecognized command on line 4:\n  Hello\n");
}

TEST(Window, LimitsAreReachable) {
  // 99 rows, a 254-character line, a 79-character label, a 1999-byte
  // picture and a 255-byte menu row are all accepted.
  std::string rows;
  for (int i = 0; i < 99; ++i) rows += "r\n";
  EXPECT_EQ(window_of("$BeginDisplay 1 1 7 0\n" + rows + "$EndDisplay\n").header.length,
            101 * 8 + 1);
  EXPECT_EQ(window_of("$BeginDisplay 1 1 7 0\n" + std::string(254, 'w') + "\n$EndDisplay\n")
                .header.length,
            3 * 261 + 1);
  const std::string label(79, 'L');
  EXPECT_EQ(window_of("$BeginMenu 1 1 7 0\n$" + label + ": x\n$EndMenu\n$" + label + ":\n")
                .targets,
            (Bytes{1, 0}));
  std::string wide;
  for (int i = 0; i < 52; ++i) wide += std::string(30, 'w') + "\n";
  EXPECT_EQ(window_of("$BeginDisplay 1 1 7 0\n" + wide + "$EndDisplay\n").header.length, 1999);
  EXPECT_EQ(window_of("$BeginMenu 1 1 7 0\n" + std::string(248, 'w') + "\n$EndMenu\n").header.b11,
            255);
}

TEST(Window, BlockErrorsNameTheirLines) {
  std::string hundred_rows;
  for (int i = 0; i < 100; ++i) hundred_rows += "r\n";
  std::string too_large;
  for (int i = 0; i < 48; ++i) too_large += std::string(33, 'w') + "\n";
  const std::string long_line(255, 'w');
  const std::string long_label(80, 'L');
  const std::pair<std::string, std::string> cases[] = {
      {"!\n$BeginDisplay 1 1 7 0\nok\n$Wait 1\n$EndDisplay\n",
       "Invalid line in display beginning at line 2:\n  $Wait 1\n"},
      {"!\n$BeginDisplay 1 1 7 0\n*typed\n$EndDisplay\n",
       "Invalid line in display beginning at line 2:\n  *typed\n"},
      {"!\n$BeginDisplay 1 1 7 0\n$Item x\n$EndDisplay\n",
       "Invalid line in display beginning at line 2:\n  $Item x\n"},
      {"$BeginMenu 1 1 7 0\n$GotoMain Main menu\n$EndMenu\n",
       "Invalid line in menu beginning at line 1:\n  $GotoMain Main menu\n"},
      {"$BeginMenu 1 1 7 0\n$pause\n$EndMenu\n",
       "Invalid line in menu beginning at line 1:\n  $pause\n"},
      {"$BeginMenu 1 1 7 0\n$BeginDisplay 1 1 7 0\n",
       "Invalid line in menu beginning at line 1:\n  $BeginDisplay 1 1 7 0\n"},
      {"$BeginMenu 1 1 7 0\n$EndDisplay\n",
       "Invalid line in menu beginning at line 1:\n  $EndDisplay\n"},
      {"$BeginMenu 1 1 7 0\n$BeginMenu 1 1 7 0\n",
       "Invalid line in menu beginning at line 1:\n  $BeginMenu 1 1 7 0\n"},
      {"$BeginMenu 1 1 7 0\n*x\n", "Invalid line in menu beginning at line 1:\n  *x\n"},
      // An indented closing line is a row, so the block never ends.
      {"10 a\n$BeginDisplay 1 1 7 0\n  $EndDisplay\n",
       "$EndDisplay not found for $BeginDisplay at line 2.\n"},
      {"10 a\n$BeginMenu 1 1 7 0\n$A\n", "$EndMenu not found for $BeginMenu at line 2.\n"},
      {"$BeginMenu 1 1 7 0\n$Nowhere x\n$EndMenu\n", "Menu target label Nowhere not found."},
      // Any other "$" line is an item, even one that looks like a directive.
      {"$BeginMenu 1 1 7 0\n$Wait 00:01.000\n$EndMenu\n", "Menu target label Wait not found."},
      {"$EndDisplay\n", "Unrecognized directive on line 1:\n  $EndDisplay\n"},
      {"$Title T\n", "Unrecognized directive on line 1:\n  $Title T\n"},
      // The opening line must give row, column, attribute and timeout.
      {"\n$BeginDisplay 3 10\n$EndDisplay\n",
       "Missing row, column, attribute or timeout on line 2:\n  $BeginDisplay 3 10\n"},
      {"$BeginDisplay 3 10 7\n$EndDisplay\n",
       "Missing row, column, attribute or timeout on line 1:\n  $BeginDisplay 3 10 7\n"},
      {"$BeginDisplay x 10 7 5\n$EndDisplay\n",
       "Missing row, column, attribute or timeout on line 1:\n  $BeginDisplay x 10 7 5\n"},
      {"$BeginMenu\n$EndMenu\n",
       "Missing row, column, attribute or timeout on line 1:\n  $BeginMenu\n"},
      // A timeout the 16-bit tick count cannot hold.
      {"!\n$BeginDisplay 1 1 7 3601\n$EndDisplay\n",
       "Maximum timeout of 3600 seconds exceeded on line 2:\n   $BeginDisplay 1 1 7 3601\n"},
      {"$BeginMenu 1 1 7 -1 r 1\n$EndMenu\n",
       "Maximum timeout of 3600 seconds exceeded on line 1:\n   $BeginMenu 1 1 7 -1 r 1\n"},
      // Limits.
      {"$BeginDisplay 1 1 7 0\n" + hundred_rows + "$EndDisplay\n",
       "More than 99 rows in display beginning at line 1, on line 101:\n  r\n"},
      {"$BeginDisplay 1 1 7 0\nok\n" + long_line + "\n$EndDisplay\n",
       "Line longer than 254 characters in display beginning at line 1, on line 3:\n  " +
           long_line + "\n"},
      {"$BeginMenu 1 1 7 0\n$" + long_label + " x\n$EndMenu\n",
       "Item label longer than 79 characters in menu beginning at line 1, on line 2:\n  $" +
           long_label + " x\n"},
      {"$BeginDisplay 1 1 7 0\n" + too_large + "$EndDisplay\n",
       "Window too large in display beginning at line 1: 2001 bytes, at most 2000:\n"
       "  $BeginDisplay 1 1 7 0\n"},
      {"$BeginMenu 1 1 7 0\n" + std::string(249, 'w') + "\n$EndMenu\n",
       "Window too wide in menu beginning at line 1: 249 characters, at most 248:\n"
       "  $BeginMenu 1 1 7 0\n"},
  };
  for (const auto& [script, message] : cases) {
    const Compiled c = compile_text(script);
    EXPECT_EQ(c.status, 1) << script;
    EXPECT_EQ(c.out, message) << script;
    EXPECT_TRUE(c.recording.empty()) << script;
  }
}

}  // namespace
}  // namespace vsr::test
