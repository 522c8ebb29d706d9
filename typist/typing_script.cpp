/*
 * Builds the typing script one character at a time. add holds each CR back until the next
 * character, even one in a later piece, shows whether it ends a line. put starts each line with "*
 * ", escapes "$", "<" and ">", and follows each line end with the optional wait.
 */
#include "typist/typing_script.h"

#include <cstdio>

namespace vsr::typist {

std::string TypingScript::start() const {
  char line[32];
  std::snprintf(line, sizeof line, "$SetPace %d\n", options_.char_ms);
  return line;
}

void TypingScript::add(std::string_view text, std::string& script) {
  for (const char c : text) {
    if (held_cr_) {
      held_cr_ = false;
      // CR LF is typed as one line end, while a lone CR is typed as it stands.
      if (c == '\n') {
        put('\n', script);
        continue;
      }
      put('\r', script);
    }
    if (c == '\r')
      held_cr_ = true;
    else
      put(c, script);
  }
}

void TypingScript::finish(std::string& script) {
  if (held_cr_) put('\r', script);
  held_cr_ = false;
}

void TypingScript::put(char c, std::string& script) {
  // The prefix comes with a line's first character, so empty text gives no line, and a last line
  // without its end still counts.
  if (at_line_start_) {
    script += "* ";
    ++lines_;
    at_line_start_ = false;
  }
  switch (c) {
    case '\n':
      if (options_.eol_secs != 0) {
        char wait[32];
        std::snprintf(wait, sizeof wait, "\n$Wait 00:%02d.000\n", options_.eol_secs);
        script += wait;
      } else {
        script += '\n';
      }
      at_line_start_ = true;
      break;
    case '$':
    case '<':
    case '>':
      script += '$';  // typed as the character itself, not as a directive or key name
      script += c;
      break;
    default:
      script += c;
  }
}

}  // namespace vsr::typist
