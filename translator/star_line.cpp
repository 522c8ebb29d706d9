#include "translator/star_line.h"

namespace vsr::list {
namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::size_t kSplitLength = 70;

// A held blank is written as " " when more follows on its line, as <SP>
// when the line ends after it.
void release_blank(ListingState& s, bool line_goes_on) {
  if (!s.line.blank_held) return;
  s.out.write(line_goes_on ? " " : "<SP>");
  s.line.blank_held = false;
}

// Ends an unfinished line with "$", which keeps the compiler from adding
// a carriage return.
void end_unfinished_line(ListingState& s) {
  if (s.line.last == kCarriageReturn) return;
  release_blank(s, false);
  s.out.write("$\n");
}

void open_line(ListingState& s) {
  if (!s.line.closed) return;
  s.line.closed = false;
  end_unfinished_line(s);
  s.out.write("* ");
  s.line.length = 0;
}

}  // namespace

void start_own_line(ListingState& s) {
  if (!s.compressed) return;
  end_unfinished_line(s);
  s.line = StarLine{};
}

void write_star_key(ListingState& s, const rec::KeystrokeRecord& record, std::string_view name) {
  open_line(s);
  const std::uint8_t c = record.character;
  if (c == kCarriageReturn) {
    // The compiler adds the carriage return at the end of the line.
    release_blank(s, false);
    s.out.write("\n");
    s.line.closed = true;
    s.line.length = 0;
  } else if (c == ' ' && s.line.length > 0) {
    release_blank(s, true);
    s.line.blank_held = true;
    s.line.length += 1;
  } else {
    release_blank(s, true);
    if (c == '<' || c == '>' || c == '$') {
      const char escaped[2] = {'$', static_cast<char>(c)};
      s.out.write(std::string_view(escaped, 2));
      s.line.length += 2;
    } else {
      s.out.write(name);
      s.line.length += name.size();
    }
  }
  s.line.last = c;
}

void write_star_text(ListingState& s, std::string_view text) {
  open_line(s);
  release_blank(s, true);
  s.out.write(text);
  s.line.length += text.size();
  s.line.last = 0;
}

void split_long_line(ListingState& s) {
  if (s.compressed && s.line.length > kSplitLength) {
    s.line.length = 0;
    s.line.closed = true;
  }
}

}  // namespace vsr::list
