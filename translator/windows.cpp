/*
 * Writes a window's listing lines from its text picture, which ends at the first NUL and has rows
 * separated by 0x0D. A row starting with 'l' is the top frame and yields the $Title line. A row
 * starting with 'm' ends the window. Every other row is printed without its first and last three
 * cells, and in a menu the rows after row b10 are prefixed with the labels of the record's
 * targets, one each, in order.
 */
#include "translator/windows.h"

#include <string_view>

namespace vsr::list {
namespace {

constexpr std::uint8_t kRowEnd = 0x0D;
constexpr char kTopLeft = 'l';
constexpr char kBottomLeft = 'm';
// Cells before a row's text: the frame and two blanks; as many after it.
constexpr std::size_t kTextCell = 3;
constexpr std::size_t kCellsAfterText = 3;
// Frame cells have this attribute bit, title cells do not.
constexpr std::uint8_t kFrameBit = 0x04;

}  // namespace

void print_window_lines(ListingState& s, const DataRecordRead& record, bool menu) {
  const std::vector<std::uint8_t>& text = record.first;
  const std::vector<std::uint8_t>& attributes = record.second;
  std::size_t picture_end = 0;
  while (picture_end < text.size() && text[picture_end] != 0) ++picture_end;
  // Past the attribute picture every cell counts as frame.
  auto is_frame = [&](std::size_t cell) {
    return cell >= attributes.size() || (attributes[cell] & kFrameBit) != 0;
  };
  auto cells = [&](std::size_t from, std::size_t to) {
    return std::string_view(reinterpret_cast<const char*>(text.data()) + from, to - from);
  };

  // Rows are counted from the picture's first row, the top frame included, so items start on the
  // row after this one.
  const std::size_t first_item_row = record.header.b10;
  std::size_t next_item = 0;
  std::size_t row_number = 0;
  for (std::size_t start = 0; start < picture_end; ++row_number) {
    std::size_t end = start;
    while (end < picture_end && text[end] != kRowEnd) ++end;
    const std::size_t length = end - start;
    if (length > 0 && text[start] == kTopLeft) {
      const std::size_t title = start + kTextCell;
      // The title is written only when the cell after the frame and two blanks is not a frame
      // cell, and it runs until the next frame cell.
      if (length > kTextCell && !is_frame(title)) {
        std::size_t title_end = title;
        while (title_end < end && !is_frame(title_end)) ++title_end;
        s.out.write("$Title ");
        s.out.write(cells(title, title_end));
        s.out.write("\n");
      }
    } else if (length > 0 && text[start] == kBottomLeft) {
      break;
    } else {
      // A target with no label number still gets its "$" and two blanks; once the targets run out,
      // the rows print bare.
      if (menu && row_number > first_item_row && next_item < record.targets.size()) {
        s.out.write("$");
        if (const auto number = s.labels.number_of(record.targets[next_item]))
          s.out.write(label_name(*number));
        s.out.write("  ");
        ++next_item;
      }
      // Rows of six cells or fewer print as empty lines.
      if (length > kTextCell + kCellsAfterText)
        s.out.write(cells(start + kTextCell, end - kCellsAfterText));
      s.out.write("\n");
    }
    // A last row without 0x0D ends at picture_end, so this step ends the loop.
    start = end + 1;
  }
}

}  // namespace vsr::list
