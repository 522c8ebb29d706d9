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
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "recording/keys.h"
#include "tests/support/recording_view.h"
#include "translator/test_listing.h"
#include "translator/test_roundtrip.h"

namespace vsr::list {
namespace {

class ScriptGenerator {
 public:
  explicit ScriptGenerator(unsigned seed) : rng_(seed) {}

  std::string script() {
    labels_ = 0;
    lines_.clear();
    const int count = pick(40);
    for (int i = 0; i < count; ++i) lines_.push_back(line());
    // Branches name labels anywhere in the script.
    std::string text;
    for (std::string& l : lines_) {
      if (l.rfind("$Goto ", 0) == 0 || l.rfind("$If", 0) == 0) {
        if (labels_ == 0) l = "!" + l;
        else l += " Lab" + std::to_string(pick(labels_));
      }
      text += l + "\n";
    }
    return text;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }

  std::string key_name() {
    for (;;) {
      const std::string_view name = rec::kKeyNames[static_cast<std::size_t>(pick(rec::kKeyNameCount))];
      if (name != rec::kUnnamedKey) return std::string(name);
    }
  }

  std::string special_name() {
    return std::string(rec::kSpecialKeys[static_cast<std::size_t>(pick(6))].name);
  }

  std::string ctrl_form() { return "<Ctrl-" + std::string(1, static_cast<char>('A' + pick(26))) + ">"; }

  std::string hex2(int v) {
    char t[3];
    std::snprintf(t, sizeof t, "%02x", v & 0xFF);
    return t;
  }

  std::string timed_line() {
    char time[32];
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
      if (character == 0 && extended <= rec::kControlRecord) extended = 0x3B;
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
        case 0: l += "<" + key_name().substr(1); break;
        case 1: l += special_name(); break;
        case 2: l += ctrl_form(); break;
        case 3: l += "$" + std::to_string(1 + pick(9)); break;
        case 4: l += std::string(chance(50) ? "$S" : "$s") + std::to_string(1 + pick(9)); break;
        case 5: l += std::string("$") + "$<>x"[pick(4)]; break;
        case 6: l += chance(50) ? " " : "\t"; break;
        case 7: l += static_cast<char>(0x80 + pick(0x80)); break;
        default: {
          char c = static_cast<char>(0x21 + pick(0x5E));
          if (c == '$' || c == '<') c = 'z';
          l += c;
        }
      }
    }
    if (chance(30)) l += chance(50) ? " $" : "$";
    return l;
  }

  std::string directive() {
    switch (pick(24)) {
      case 0: return chance(50) ? "$Pause" : "$Pause " + std::to_string(pick(3601));
      case 1: return chance(50) ? "$ExitWait" : "$ExitWait " + std::to_string(pick(3601));
      case 2: return "$Sleep " + std::to_string(1 + pick(3600));
      case 3: {
        char t[32];
        std::snprintf(t, sizeof t, "$Wait %d:%02d.%03d", pick(60), pick(60), pick(1000));
        return t;
      }
      case 4: return chance(50) ? "$SetMode Normal" : "$SetMode Func6";
      case 5: return "$SetPace " + std::to_string(pick(2000));
      case 6: return chance(50) ? "$Reboot" : "$Reboot " + std::to_string(pick(3604425));
      case 7: return chance(30) ? "$DisableKybd"
                                : "$DisableKybd " + std::string(1, "abcdefghijklmnopqrstuvwxyz0123456789"[pick(36)]);
      case 8: return "$RetainKybdFlags";
      case 9: return "$EnableCtrlAltDel";
      case 10: return "$DisableCtrlAltDel";
      case 11: return "$EnableKybd";
      case 12: return "$FlushTypAhd";
      case 13: return "$Gleaner";
      case 14: return "00:0" + std::to_string(pick(10)) + ".500 $Gleaner";
      case 15: return "$" + std::to_string(1 + pick(9));
      case 16: return "$S" + std::to_string(1 + pick(9));
      case 17: return "$Lab" + std::to_string(labels_++) + ":";
      case 18: return "$Goto ";
      case 19: {
        const char* conditions[] = {"$IfMatch ", "$IfNoMatch ", "$IfError ", "$IfSuccess ",
                                    "$IfTimeout ", "$IfClosed "};
        return conditions[pick(6)];
      }
      case 20: return "! a comment";
      case 21: return "";
      default: return "$Lab" + std::to_string(labels_++) + ":";
    }
  }

  std::string line() {
    switch (pick(3)) {
      case 0: return timed_line();
      case 1: return star_line();
      default: return directive();
    }
  }

  std::mt19937 rng_;
  int labels_ = 0;
  std::vector<std::string> lines_;
};

constexpr int kScripts = 1500;

TEST(RoundTripProperty, GeneratedScriptsComeBackThroughEitherStyle) {
  ScriptGenerator generate(7);
  for (int i = 0; i < kScripts; ++i) {
    const std::string script = generate.script();
    const auto original = vsr::test::compile_text(script);
    ASSERT_EQ(original.status, 0) << original.out << script;

    const test::Listed full = test::list_bytes(original.recording);
    ASSERT_EQ(full.status, 0) << full.out;
    const auto again = vsr::test::compile_text(full.listing);
    ASSERT_EQ(again.status, 0) << again.out << full.listing;
    ASSERT_EQ(again.recording, original.recording) << "script:\n" << script << "listing:\n"
                                                   << full.listing;

    const test::Listed compressed = test::list_bytes(original.recording, test::brief(true));
    const auto recompiled = vsr::test::compile_text(compressed.listing);
    ASSERT_EQ(recompiled.status, 0) << recompiled.out << compressed.listing;
    ASSERT_EQ(test::compressed_difference(original.view(), recompiled.view()), "")
        << "script:\n" << script << "listing:\n" << compressed.listing;
  }
}

}  // namespace
}  // namespace vsr::list
