// Display and menu blocks: pop-up windows that span several script lines.
//
// The handler reads its block from the script itself, lays the window out
// frame and all as two pictures of equal length (the text, and one
// attribute character per cell), and adds one data record. The frame is
// drawn with the letters l q k x m j, which the engine shows as line pieces;
// frame cells carry the attribute "5" and title cells "1", and because bit 2
// is set in "5" but not in "1" the engine (and the translator) find the end
// of the title from the attributes alone. A menu's item rows are shown with
// the attribute's lowest bit set, and its item labels go to the target list
// so that pass 2 can put each item's record number after the pictures.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/arguments.h"
#include "compiler/handlers.h"
#include "compiler/text.h"
#include "recording/ascii.h"

namespace vsr::comp {
namespace {

constexpr std::size_t kMaxBodyRows = 99;
constexpr std::size_t kMaxPictureBytes = 2000;  // with the terminating zero
constexpr std::size_t kMaxBlockLine = 254;
constexpr std::size_t kMaxItemLabel = 79;
// A menu's row length is stored in one byte.
constexpr std::size_t kMaxMenuRowBytes = 0xFF;
// 3600 s is 65520 ticks, the most the 16-bit timeout can hold.
constexpr std::int64_t kMaxTimeoutSeconds = 3600;
// A row is W + 6 cells: a frame piece and two blanks on either side of the
// text (the top row: "l", "qq", the title and its "q" run, "qq", "k").
constexpr std::size_t kFrameCells = 6;

// What tells a display block from a menu block.
struct BlockKind {
  std::string_view opening;  // the keyword its fields follow
  std::string_view closing;
  const char* name;  // in messages
  bool menu;
};
constexpr BlockKind kDisplay{"$BeginDisplay", "$EndDisplay", "display", false};
constexpr BlockKind kMenu{"$BeginMenu", "$EndMenu", "menu", true};

// Lines that stand for directives a menu cannot hold; every other "$" line
// in a menu is an item.
constexpr std::string_view kNotInMenu[] = {"$BeginDisplay", "$EndDisplay", "$BeginMenu",
                                           "$Pause", "$Goto"};

// The fields of the opening line: row col attr timo S|R, and incr for a menu.
struct Opening {
  std::int64_t row = 0;
  std::int64_t column = 0;
  char attribute = 0;
  std::uint16_t timeout = 0;  // ticks
  char mode = 'S';
  std::int64_t increment = 0;
};

// Reads blank-separated fields the way the C library's scanf reads %d and
// %c: a number may follow white space and carries an optional sign; a
// character is the next one that is not white space.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  std::optional<std::int64_t> number() {
    const Number n = read_number(text_.substr(at_));
    if (!n.digits) return std::nullopt;
    at_ += n.end;
    return n.value;
  }

  std::optional<char> character() {
    while (at_ < text_.size() && is_space(text_[at_])) ++at_;
    if (at_ == text_.size()) return std::nullopt;
    return text_[at_++];
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

Opening read_opening(CompileState& s, const std::string& line, const BlockKind& kind) {
  FieldReader fields(from_position(line, kind.opening.size()));
  Opening o;
  std::optional<std::int64_t> row, column, seconds;
  std::optional<char> attribute;
  // Like scanf, the first field that is missing ends the reading.
  if (!(row = fields.number()) || !(column = fields.number()) ||
      !(attribute = fields.character()) || !(seconds = fields.number()))
    script_error(s, 2, line, "Missing row, column, attribute or timeout on line %d:\n",
                 s.line_number);
  o.row = *row;
  o.column = *column;
  o.attribute = *attribute;
  if (*seconds < 0 || *seconds > kMaxTimeoutSeconds)
    script_error(s, 3, line, "Maximum timeout of 3600 seconds exceeded on line %d:\n",
                 s.line_number);
  // 0 ticks is stored as 1.
  o.timeout = static_cast<std::uint16_t>(*seconds == 0 ? 1 : *seconds * 182 / 10);
  if (const std::optional<char> mode = fields.character()) {
    o.mode = ascii_upper(*mode);
    if (kind.menu) o.increment = fields.number().value_or(0);
  }
  return o;
}

// A window as its block describes it.
struct Window {
  std::string title;
  std::vector<std::string> rows;    // body rows, static and item rows alike
  std::vector<std::string> labels;  // one per item, in item order
  std::size_t first_item_row = 0;   // among the body rows; 0 without items
};

class BlockReader {
 public:
  BlockReader(CompileState& s, const BlockKind& kind)
      : s_(s), kind_(kind), opening_line_(s.line_number) {}

  // Reads lines up to and including the closing line.
  Window read() {
    std::string line;
    for (;;) {
      if (!s_.input->read_line(line)) {
        if (s_.input->failed()) stop_with_system_error(s_, "Error reading input file");
        stop_with(s_, "%.*s not found for %.*s at line %d.\n",
                  static_cast<int>(kind_.closing.size()), kind_.closing.data(),
                  static_cast<int>(kind_.opening.size()), kind_.opening.data(), opening_line_);
      }
      ++s_.line_number;
      if (line.size() > kMaxBlockLine)
        script_error(s_, 2, line,
                     "Line longer than %zu characters in %s beginning at line %d, on line %d:\n",
                     kMaxBlockLine, kind_.name, opening_line_, s_.line_number);
      // Block lines are not trimmed: keywords count only in the first column.
      if (istarts_with(line, "$Title")) {
        window_.title = trimmed(from_position(line, 6));
      } else if (istarts_with(line, kind_.closing)) {
        return std::move(window_);
      } else if (kind_.menu) {
        add_menu_line(line);
      } else {
        if (line.starts_with('$') || line.starts_with('*')) invalid(line);
        add_row(line, line);
      }
    }
  }

 private:
  void add_menu_line(const std::string& line) {
    if (line.starts_with('*')) invalid(line);
    for (std::string_view word : kNotInMenu)
      if (istarts_with(line, word)) invalid(line);
    if (!line.starts_with('$')) {
      add_row(line, line);
      return;
    }
    // "$label text": the label runs up to the first blank or tab.
    const std::size_t label_end = line.find_first_of(" \t", 1);
    std::string label = target_label(std::string_view(line).substr(1, label_end - 1));
    if (label.size() > kMaxItemLabel)
      script_error(s_, 2, line,
                   "Item label longer than %zu characters in menu beginning at line %d, on line "
                   "%d:\n",
                   kMaxItemLabel, opening_line_, s_.line_number);
    if (window_.labels.empty()) window_.first_item_row = window_.rows.size();
    window_.labels.push_back(std::move(label));
    add_row(std::string(trimmed(from_position(line, label_end))), line);
  }

  void add_row(std::string row, const std::string& line) {
    if (window_.rows.size() == kMaxBodyRows)
      script_error(s_, 2, line, "More than %zu rows in %s beginning at line %d, on line %d:\n",
                   kMaxBodyRows, kind_.name, opening_line_, s_.line_number);
    window_.rows.push_back(std::move(row));
  }

  [[noreturn]] void invalid(const std::string& line) {
    script_error(s_, 2, line, "Invalid line in %s beginning at line %d:\n", kind_.name,
                 opening_line_);
  }

  CompileState& s_;
  const BlockKind& kind_;
  const int opening_line_;
  Window window_;
};

// The longest of the body rows and the title.
std::size_t text_width(const Window& w) {
  std::size_t width = w.title.size();
  for (const std::string& row : w.rows) width = std::max(width, row.size());
  return width;
}

// The two pictures of a window `width` characters wide, each row ended by
// a CR and the whole by a zero byte. Body rows from `highlight_from` on get
// the attribute `highlighted` in place of `body`.
struct Pictures {
  std::string text;
  std::string attributes;
};

Pictures draw(const Window& w, std::size_t width, char body, std::size_t highlight_from,
              char highlighted) {
  const std::size_t cells = width + kFrameCells;
  Pictures p;
  p.text += "lqq" + w.title;
  p.text.append(width + 2 - w.title.size(), 'q');
  p.text += "k\r";
  p.attributes += "555";
  p.attributes.append(w.title.size(), '1');
  p.attributes.append(cells - 3 - w.title.size(), '5');
  p.attributes += '\r';
  for (std::size_t i = 0; i < w.rows.size(); ++i) {
    p.text += "x  " + w.rows[i];
    p.text.append(width + 2 - w.rows[i].size(), ' ');
    p.text += "x\r";
    p.attributes += '5';
    p.attributes.append(width + 4, i >= highlight_from ? highlighted : body);
    p.attributes += "5\r";
  }
  p.text += 'm';
  p.text.append(width + 4, 'q');
  p.text += "j\r";
  p.attributes.append(cells, '5');
  p.attributes += '\r';
  p.text += '\0';
  p.attributes += '\0';
  return p;
}

void compile_block(CompileState& s, const std::string& line, const BlockKind& kind) {
  const Opening o = read_opening(s, line, kind);
  const int opening_line = s.line_number;
  const Window w = BlockReader(s, kind).read();

  const std::size_t width = text_width(w);
  const std::size_t row_bytes = width + kFrameCells + 1;
  const std::size_t picture_bytes = (w.rows.size() + 2) * row_bytes + 1;
  if (picture_bytes > kMaxPictureBytes)
    script_error(s, 2, line,
                 "Window too large in %s beginning at line %d: %zu bytes, at most %zu:\n",
                 kind.name, opening_line, picture_bytes, kMaxPictureBytes);
  if (kind.menu && row_bytes > kMaxMenuRowBytes)
    script_error(s, 2, line,
                 "Window too wide in menu beginning at line %d: %zu characters, at most %zu:\n",
                 opening_line, width, kMaxMenuRowBytes - kFrameCells - 1);

  // A menu without items shows every body row as an item row.
  const char highlighted = static_cast<char>(o.attribute | 1);
  const Pictures p = kind.menu ? draw(w, width, o.attribute, w.first_item_row, highlighted)
                               : draw(w, width, o.attribute, w.rows.size(), o.attribute);

  rec::DataHeader header;
  header.b3 = static_cast<std::uint8_t>(o.row - 1);
  header.b4 = static_cast<std::uint8_t>(o.column - 1);
  header.b5 = static_cast<std::uint8_t>(o.attribute);
  header.length = static_cast<std::uint16_t>(picture_bytes);
  header.w8 = o.timeout;
  header.b13 = static_cast<std::uint8_t>(o.mode);
  if (kind.menu) {
    header.b10 = static_cast<std::uint8_t>(w.first_item_row);
    header.b11 = static_cast<std::uint8_t>(row_bytes);
    header.b12 = static_cast<std::uint8_t>(w.labels.size());
  }

  DataRecord record{header, {}, w.labels, "00"};
  record.payload.assign(p.text.begin(), p.text.end());
  record.payload.insert(record.payload.end(), p.attributes.begin(), p.attributes.end());
  // Placeholders for the item targets, which pass 2 fills in.
  record.payload.insert(record.payload.end(), rec::kMenuTargetSize * w.labels.size(), 0);
  if (kind.menu && o.increment == 1) record.flag_string = "01";
  append_data_record(s, kind.menu ? rec::DataType::kMenu : rec::DataType::kDisplay,
                     std::move(record));
}

}  // namespace

void handle_begin_display(CompileState& s, const std::string& line) {
  compile_block(s, line, kDisplay);
}

void handle_begin_menu(CompileState& s, const std::string& line) { compile_block(s, line, kMenu); }

}  // namespace vsr::comp
