// Generated scripts compiled, listed and compiled again: the full style
// gives back the same recording byte for byte, the compressed style the
// same records in the same order.
//
// Losses that lie in the recording format itself are kept out of the
// generated scripts, each named here:
// - records that only a timed line with explicit directive codes can make
//   (character code 0 with an extended code 0x01 to 0x0D): a $Sleep of 0,
//   a control record with a tick word, a parameter with a time, a data
//   record reference that points at another record's data, a branch to a
//   target beyond the records;
// - a menu's static rows after its first item, which the pictures cannot
//   tell from items;
// - a menu wider than 247 characters, whose item lines would pass the
//   254-character limit of a block line.
// An empty last block after a full one does come back: the listing ends with
// an empty line then.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compiler/notes.h"
#include "recording/keys.h"
#include "tests/support/recording_view.h"
#include "translator/test_listing.h"
#include "translator/test_roundtrip.h"

namespace vsr::list {
namespace {

// Builds random scripts from directive forms the compiler accepts, leaving out the forms this
// file's opening comment names as lossy. One generator serves the whole test, so each script
// continues the same random stream.
class ScriptGenerator {
 public:
  explicit ScriptGenerator(unsigned seed) : rng_(seed) {}

  // Label references are written as a marker while lines are made and resolved only at the end,
  // once the number of labels is known, so a reference can point at a label before or after it.
  std::string script() {
    labels_ = 0;
    ons_ = 0;
    std::vector<std::string> lines;
    const int count = pick(40);
    for (int i = 0; i < count; ++i) lines.push_back(line());
    // A script with no label still gets one, since every marker must name a label and pick(0)
    // would ask for an empty range.
    if (labels_ == 0) lines.push_back(label_line());
    // Every reference names one of the labels, wherever it stands.
    std::string text;
    for (const std::string& l : lines) {
      for (std::size_t at = 0; at < l.size();) {
        const std::size_t mark = l.find(kLabelMark, at);
        // When no marker is left, mark is npos and substr takes the rest of the line.
        text += l.substr(at, mark - at);
        if (mark == std::string::npos) break;
        text += "Lab" + std::to_string(pick(labels_));
        at = mark + kLabelMark.size();
      }
      text += "\n";
    }
    return text;
  }

 private:
  static constexpr std::string_view kLabelMark = "@LABEL@";

  // Uniform over 0 to n-1, so n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }
  std::string number(int n) { return std::to_string(pick(n)); }

  // Entries equal to kUnnamedKey are drawn again, so only named keys come out.
  std::string key_name() {
    for (;;) {
      const std::string_view name =
          rec::kKeyNames[static_cast<std::size_t>(pick(rec::kKeyNameCount))];
      if (name != rec::kUnnamedKey) return std::string(name);
    }
  }

  std::string special_name() {
    return std::string(rec::kSpecialKeys[static_cast<std::size_t>(pick(6))].name);
  }

  std::string ctrl_form() {
    return "<Ctrl-" + std::string(1, static_cast<char>('A' + pick(26))) + ">";
  }

  // A key token as directives read it: up to the next blank.
  std::string key_token() {
    switch (pick(5)) {
      case 0: return key_name();
      case 1: return special_name();
      case 2: return ctrl_form();
      case 3: return chance(50) ? "<Alt-Nothing>" : "<Ct>";
      // One printable ASCII character from 0x21 to 0x7E, never a blank.
      default: return std::string(1, static_cast<char>(0x21 + pick(0x5E)));
    }
  }

  std::string hex2(int v) {
    char t[3];
    std::snprintf(t, sizeof t, "%02x", v & 0xFF);
    return t;
  }

  // Text without blanks at its ends: words of printable characters, a few
  // bytes above 0x7F among them.
  std::string text(int max_length) {
    // Length is 1 to max_length. A blank goes only between two characters and never after another
    // blank, so the text has no blank at either end and none doubled.
    const int length = 1 + pick(max_length);
    std::string t;
    for (int i = 0; i < length; ++i) {
      if (pick(8) == 0 && i > 0 && i + 1 < length && t.back() != ' ')
        t += ' ';
      else if (pick(40) == 0)
        t += static_cast<char>(0x80 + pick(0x80));
      else
        t += static_cast<char>(0x21 + pick(0x5E));
    }
    return t;
  }

  std::string word(int max_length) {
    std::string w;
    const int length = 1 + pick(max_length);
    for (int i = 0; i < length; ++i)
      w += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._"[pick(64)];
    return w;
  }

  // S0 to S9 or s0 to s9.
  std::string variable() { return std::string(chance(50) ? "S" : "s") + number(10); }
  std::string location() {
    // Row 1 to 25, column 1 to 80.
    return std::to_string(1 + pick(25)) + "," + std::to_string(1 + pick(80));
  }
  // Labels are numbered from 0 in the order made, so Lab0 up to Lab(labels_-1) all exist when the
  // markers are resolved.
  std::string label_line() { return "$Lab" + std::to_string(labels_++) + ":"; }

  std::string timed_line() {
    char time[32];
    // Minutes are non-zero one time in three; for example, picks 0, 7 and 42 give "00:07.042".
    std::snprintf(time, sizeof time, "%02d:%02d.%03d", pick(3) == 0 ? pick(60) : 0, pick(60),
                  pick(1000));
    std::string key;
    switch (pick(5)) {
      case 0: key = key_name(); break;
      case 1: key = special_name(); break;
      case 2: key = ctrl_form(); break;
      default: key = std::string(1, static_cast<char>(0x21 + pick(0x5E)));
    }
    std::string l = std::string(time) + " " + key;
    if (chance(25)) {
      // Explicit codes of a key, never those of a directive record.
      int character = pick(256), extended = pick(256);
      // A zero character with an extended code up to kControlRecord would be a directive record,
      // which a timed line must not make, so the extended code is moved off that range.
      if (character == 0 && extended <= rec::kControlRecord) extended = 0x3B;
      // The extended code comes first, then the character, each as two lower-case hex digits:
      // extended 0x3B with character 0x00 gives "3b00". A third byte may follow.
      l += " " + hex2(extended) + hex2(character);
      if (chance(70)) l += " " + hex2(pick(256));
    }
    return l;
  }

  std::string star_line() {
    std::string l = "*";
    if (chance(20)) l += "  ";
    const int parts = pick(30);
    for (int i = 0; i < parts; ++i) {
      switch (pick(12)) {
        // A key name with its first character replaced by "<".
        case 0: l += "<" + key_name().substr(1); break;
        case 1: l += special_name(); break;
        case 2: l += ctrl_form(); break;
        case 3: l += "$" + std::to_string(1 + pick(9)); break;
        case 4: l += std::string(chance(50) ? "$S" : "$s") + std::to_string(1 + pick(9)); break;
        // One of "$$", "$<", "$>" or "$x"; the first three are the escapes that write_star_key
        // writes for those characters.
        case 5: l += std::string("$") + "$<>x"[pick(4)]; break;
        case 6: l += chance(50) ? " " : "\t"; break;
        case 7: l += static_cast<char>(0x80 + pick(0x80)); break;
        default: {
          char c = static_cast<char>(0x21 + pick(0x5E));
          // Plain characters never start an escape or a key name, so '$' and '<' become 'z'.
          if (c == '$' || c == '<') c = 'z';
          l += c;
        }
      }
    }
    // A closing "$", with or without a blank before it, ends the line without the carriage return
    // the compiler would add.
    if (chance(30)) l += chance(50) ? " $" : "$";
    return l;
  }

  std::string keystroke_directive() {
    switch (pick(20)) {
      // number(3601) gives 0 to 3600.
      case 0: return chance(50) ? "$Pause" : "$Pause " + number(3601);
      case 1: return chance(50) ? "$ExitWait" : "$ExitWait " + number(3601);
      // Starts at 1, because a $Sleep of 0 is one of the losses kept out.
      case 2: return "$Sleep " + std::to_string(1 + pick(3600));
      case 3: {
        char t[32];
        std::snprintf(t, sizeof t, "$Wait %d:%02d.%03d", pick(60), pick(60), pick(1000));
        return t;
      }
      case 4: return chance(50) ? "$SetMode Normal" : "$SetMode Func6";
      case 5: return "$SetPace " + number(2000);
      case 6: return chance(50) ? "$Reboot" : "$Reboot " + number(3604425);
      case 7:
        return chance(30) ? "$DisableKybd"
                          : "$DisableKybd " +
                                std::string(1, "abcdefghijklmnopqrstuvwxyz0123456789"[pick(36)]);
      case 8: return "$RetainKybdFlags";
      case 9: return "$EnableCtrlAltDel";
      case 10: return "$DisableCtrlAltDel";
      case 11: return "$EnableKybd";
      case 12: return "$FlushTypAhd";
      case 13: return "$Gleaner";
      // The same directive, written on a timed line.
      case 14: return "00:0" + number(10) + ".500 $Gleaner";
      case 15: return "$" + std::to_string(1 + pick(9));
      case 16: return "$S" + std::to_string(1 + pick(9));
      case 17: return std::string("$Goto ") + std::string(kLabelMark);
      case 18: {
        const char* conditions[] = {"$IfMatch ",   "$IfNoMatch ", "$IfError ",
                                    "$IfSuccess ", "$IfTimeout ", "$IfClosed "};
        return conditions[pick(6)] + std::string(kLabelMark);
      }
      // Only pick 19 lands here: half the time a comment, otherwise an empty line.
      default: return chance(50) ? "! a comment" : "";
    }
  }

  std::string screen() {
    // Empty one time in five; otherwise text, sometimes ending in a quoted word.
    const std::string t = chance(20) ? "" : text(40) + (chance(20) ? " \"quoted\"" : "");
    // The slash delimits text that holds a quote.
    const char delimiter = t.find('"') == std::string::npos ? '"' : '/';
    // Text holding both a quote and a slash fits neither delimiter, so the directive is written
    // without text.
    if (t.find('/') != std::string::npos && delimiter == '/') return "$Screen";
    std::string l = "$Screen " + std::string(1, delimiter) + t + delimiter;
    if (chance(60)) l += " " + word(12);
    return l;
  }

  std::string music() {
    std::string l = "$Music";
    const int notes = 1 + pick(8);
    for (int i = 0; i < notes; ++i) {
      std::string note;
      switch (pick(3)) {
        case 0: note = std::string(kNotes[static_cast<std::size_t>(pick(kNoteCount))].name); break;
        case 1: note = std::to_string(1 + pick(69)); break;
        default: note = "R";
      }
      // Each note carries a length of 1 to 255 after a slash.
      l += " " + note + "/" + std::to_string(1 + pick(255));
    }
    return l;
  }

  std::string resume_key() {
    if (chance(15)) return "$ResumeKey";
    std::string l = "$ResumeKey";
    const int keys = 1 + pick(5);
    // One to five keys, each of them "any" one time in twenty.
    for (int i = 0; i < keys; ++i) l += " " + (pick(20) == 0 ? std::string("any") : key_token());
    return l;
  }

  // A display or menu block, its lines joined.
  std::string window(bool menu) {
    // Row 1 to 25, column 1 to 80, one hex digit, and a number from 0 to 3600.
    std::string l = (menu ? "$BeginMenu " : "$BeginDisplay ") + std::to_string(1 + pick(25)) + " " +
                    std::to_string(1 + pick(80)) + " " +
                    std::string(1, "0123456789ABCDEF"[pick(16)]) + " " + number(3601);
    if (chance(80)) l += std::string(" ") + "SsRrx"[pick(5)];
    if (menu && chance(80)) l += " " + number(3);
    if (chance(60)) l += "\n$Title " + text(30);
    const int rows = pick(6);
    const int items = menu ? pick(5) : 0;
    for (int i = 0; i < rows; ++i) {
      // Empty 15 percent of the time; otherwise text, sometimes with two blanks before or after
      // it.
      std::string row =
          chance(15) ? "" : (chance(20) ? "  " : "") + text(40) + (chance(20) ? "  " : "");
      // A row beginning with '$' or '*' would be read as a directive or a `*` line, so it is
      // prefixed with '!'.
      if (row.starts_with('$') || row.starts_with('*')) row = "!" + row;
      l += "\n" + row;
    }
    // Items follow all rows, because static rows after a menu's first item do not survive the
    // round trip. Each item is a label reference, usually followed by one to three blanks and
    // text.
    for (int i = 0; i < items; ++i)
      l += "\n$" + std::string(kLabelMark) +
           (chance(10) ? "" : std::string(1 + pick(3), ' ') + text(30));
    return l + (menu ? "\n$EndMenu" : "\n$EndDisplay");
  }

  std::string data_directive() {
    switch (pick(26)) {
      case 0: return "$MatchWait " + number(3601) + " " + text(60);
      case 1:
        // "-" is written instead of a time one time in three.
        return "$MatchAt " + location() + " " + (chance(30) ? "-" : number(3601)) + " " + text(60);
      case 2: return "$MatchFrom " + location() + " " + number(3601) + " " + text(60);
      case 3: return "$MatchTo " + location() + " " + number(3601) + " " + text(60);
      case 4: return "$Get " + location() + " " + std::to_string(1 + pick(80)) + " " + variable();
      case 5: return screen();
      case 6:
        return chance(50) ? "$Printer C " + word(12)
                          : "$Printer N" + (chance(50) ? " " + word(12) : std::string());
      case 7: return "$Read " + word(12) + " " + variable();
      case 8:
        return "$Write " + word(12) + (chance(80) ? " " + text(60) : std::string()) +
               (chance(30) ? "$" : "");
      case 9: return "$FirstFile " + variable() + " " + text(30);
      case 10: return "$NextFile " + variable();
      case 11: return "$Assign " + variable() + " " + text(60);
      case 12: return "$Close";
      case 13: return "$Clear " + variable();
      case 14: return "$IfEqual " + std::string(kLabelMark) + " " + variable() + " " + text(40);
      case 15: return "$IfEmpty " + std::string(kLabelMark) + " " + variable();
      case 16:
        // Once a script holds 255 $On lines, this pick yields $Close instead.
        if (ons_ == 255) return "$Close";
        ++ons_;
        // Either -1 to -100 or 1 to 1000, never 0.
        return "$On " + std::to_string(chance(20) ? -1 - pick(100) : 1 + pick(1000)) + " " +
               std::string(kLabelMark);
      case 17:
        // Either -1 to -32768 or 1 to 32767, never 0.
        return "$IfExitCode " + std::to_string(chance(20) ? -1 - pick(32768) : 1 + pick(32767)) +
               " " + std::string(kLabelMark);
      case 18: return "$IfKey " + std::string(kLabelMark) + " " + key_token();
      case 19: return resume_key();
      case 20: return music();
      case 21: return window(false);
      case 22: return window(true);
      // Picks 23 to 25 make a label.
      default: return label_line();
    }
  }

  std::string line() {
    // Each of the four kinds of line comes one time in four.
    switch (pick(4)) {
      case 0: return timed_line();
      case 1: return star_line();
      case 2: return keystroke_directive();
      default: return data_directive();
    }
  }

  // Seeded once in the constructor; each call to script() continues the stream.
  std::mt19937 rng_;
  int labels_ = 0;
  // Counts the $On lines of the current script and is reset in script().
  int ons_ = 0;
};

constexpr int kScripts = 3000;

TEST(RoundTripProperty, GeneratedScriptsComeBackThroughEitherStyle) {
  // The fixed seed 7 makes every run produce the same 3000 scripts, so a failure repeats.
  ScriptGenerator generate(7);
  for (int i = 0; i < kScripts; ++i) {
    const std::string script = generate.script();
    const auto original = vsr::test::compile_text(script);
    ASSERT_EQ(original.status, 0) << original.out << script;

    // Full style: listing the recording and compiling the listing must give back identical bytes.
    const test::Listed full = test::list_bytes(original.recording);
    ASSERT_EQ(full.status, 0) << full.out;
    const auto again = vsr::test::compile_text(full.listing);
    ASSERT_EQ(again.status, 0) << again.out << full.listing;
    ASSERT_EQ(again.recording, original.recording) << "script:\n"
                                                   << script << "listing:\n"
                                                   << full.listing;

    // Compressed style: `*` lines are typed without timing, so only the records and their order
    // must come back, checked by compressed_difference returning an empty string.
    const test::Listed compressed = test::list_bytes(original.recording, test::brief(true));
    const auto recompiled = vsr::test::compile_text(compressed.listing);
    ASSERT_EQ(recompiled.status, 0) << recompiled.out << compressed.listing;
    ASSERT_EQ(test::compressed_difference(original.view(), recompiled.view()), "")
        << "script:\n"
        << script << "listing:\n"
        << compressed.listing;
  }
}

}  // namespace
}  // namespace vsr::list
