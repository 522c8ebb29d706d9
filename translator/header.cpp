/*
 * Writes the banner that opens a listing: a rule line, the product line, a line naming the
 * recording, the translator line, an optional block of help lines on the line format and the
 * directives, then the rule again and an empty line. Every banner line begins with '!', which the
 * help text itself describes as a comment line VSRCOMP ignores, so a listing can be compiled back
 * with its banner in place. The help table holds its lines without line ends, and
 * write_listing_header adds one after each.
 */
#include "translator/header.h"

#include <string>

namespace vsr::list {
namespace {

// The rule opens and closes the banner; it starts with '!' so that the compiler skips it like any
// other comment line.
constexpr std::string_view kRule =
    "!============================================================================";
// Pins the rule at 77 characters, so an edit to the literal that changes its width stops the build
// instead of silently changing the first and last banner lines of every listing.
static_assert(kRule.size() == 77);

}  // namespace

// Written exactly as users have always read it, misspellings included.
const std::array<std::string_view, kHelpLineCount> kHelpLines = {
    "!",
    "! Line format:",
    "!     mm:ss.ttt keystroke   eeaa ff",
    "!",
    "!     mm:ss:ttt = time interval between the previous keystroke and",
    "!                 this one.",
    "!         mm    = minutes",
    "!         ss    = seconds",
    "!         ttt   = thousandths of seconds",
    "!     ee        = extended keycode       (optional)",
    "!     aa        = ASCII code             (optional)",
    "!     ff        = keyboard status flags  (optional)",
    "!",
    "!     The optional fields need not be entered when editing this file.",
    "!     Values appropriate for most circumstances will be provided for",
    "!     you by VSRCOMP.  If you include values for the optional fields,",
    "!     Your values will override those which VSRCOMP would provide.",
    "!     You should delete the optional fields when changing the keystroke.",
    "!",
    "!     Comment lines (lines beginning with !) and empty lines are ignored",
    "!     by the VSRCOMP translator.",
    "!",
    "!     Lines beginning with an asterisk (*) are processed by VSRCOMP",
    "!     without timing information.  This allows you to place entire",
    "!     commands on one line rather than one character per line. A",
    "!     carriage return is automatically placed at the end of * lines",
    "!     by VSRCOMP unless the last character on the line is a dollar",
    "!     sign.  Special character expressions (e.g., <Ctrl-K>) are",
    "!     delimited with angle brackets (<,>).",
    "!",
    "!     DOS Vespral directives begin with a dollar sign ($).",
    "!     Directives supported by DOS Vespral V2.9 are:",
    "!",
    "!       $n                     Input parameters (n=1-9)",
    "!       $Sn                    String varaibles (n=1-9)",
    "!       $Pause [n]             n=secs, default is no auto resume",
    "!       $Wait mm:ss.ttt        mm=min, ss=secs, ttt=ms",
    "!       $Sleep [n]             n=secs, default is no auto resume",
    "!       $ResumeKey [key]...    Key to resume Paused condition",
    "!       $IfKey <label> <key>   If last key was <key>, branch to <label>",
    "!",
    "!       $BeginDisplay row col attr timo S|R",
    "!       $Title text            Display title (optional)",
    "!       <text>                 Text for pop-up display",
    "!       <text>                 More text lines...",
    "!       $EndDisplay            Display text between Begin and EndDisplay",
    "!",
    "!       $BeginMenu row col attr timo S|R incr",
    "!       $Title text            Menu title (optional)",
    "!       <lines of text>        Static (non-selectable) menu text",
    "!       $<label> itemtext      Go to <label> when item is selected.",
    "!       $<label> itemtext      More menu items...",
    "!       $EndMenu               Ends a menu definition",
    "!",
    "!       $Goto <label>          Continue execution at <label>",
    "!       $<label>:              Goto, Menu, or If target",
    "!       $ExitWait [n]          Wait n secs for program exit",
    "!       $IfSuccess <label>     Go to <label> if exit status = 0",
    "!       $IfError               Go to <label> if exit status <> 0",
    "!       $IfExitCode n <label>  Go to <label> if exit status = n",
    "!       $MatchWait n text      Wait n secs for text to appear on screen",
    "!       $MatchAt r,c n text    Wait n secs for text at position r,c",
    "!       $MatchFrom r,c n text  Wait n secs for text after position r,c",
    "!       $MatchTo r,c n text    Wait n secs for text before position r,c",
    "!       $IfMatch <label>       Go to <label> if match found",
    "!       $IfTimeout <label>     Go to <label> if no match found",
    "!       $Screen \"text\" [file]  Write screen to file prefixed with text",
    "!       $Printer C [file]      Capture printer output in file",
    "!       $Printer N             Return to normal printer output",
    "!       $RetainKybdFlags       Restore Insert, NumLock, ScrollLock, CapsLock",
    "!       $DisableCtrlAltDel     Ignore reboot requests from the keyboard",
    "!       $EnableCtrlAltDel      Honor reboot requests from the keyboard",
    "!       $Reboot                Reboot the computer",
    "!       $DisableKybd           Ignore keyboard input",
    "!       $EnableKybd            Stop ignoring keyboard input",
    "!       $FlushTypAhd           Clear keyboard typeahead buffer",
    "!       $Assign Sn text        Assign text to variable",
    "!       $Get r,c len Sn        Read text from screen into variable",
    "!       $IfEqual label Sn text Branch if Sn equal to text",
    "!       $IfEmpty label Sn      Branch if variable Sn is empty",
    "!       $Clear Sn              Clear variable Sn",
    "!       $FirstFile Sn text     Find first file matching text",
    "!       $NextFile Sn           Find next file matching FirstFile text",
    "!       $On count label        Branch to label the count'th time",
    "!       $Read file Sn          Read one line from file into Sn",
    "!       $Write file text[$]    Write text to file, $=no newline",
    "!       $Close                 Close file open for reading",
    "!       $IfClosed label        Branch if read file is closed",
    "!       $FSubStr(Sn,start,end) Return substring",
    "!       $FBefore(Sn,char)      Return substring before char",
    "!       $FAfter(Sn,char)       Return substring after char",
    "!       $Music note/dur...     Play note for duration dur",
    "!       $Gleaner               Invoke Gleaner",
    "!",
    "!     See the DOS Vespral Users Guide for details on using these directives.",
    "!",
    "!     The special characters $, <, and > must be preceeded by a",
    "!     dollar sign ($) when they are present in an asterisk line.",
    "!     Otherwise VSRCOMP will attempt to perform special processing",
    "!     erroneously.",
    "!",
};

// With full false only the rule, product, recording and translator lines are written; with full
// true every help line comes between them and the closing rule. recording_name is written exactly
// as given, between "file " and the period, with no quoting or change of case.
void write_listing_header(ListingOutput& out, std::string_view recording_name, bool full) {
  out.write(kRule);
  // The newline that ends the opening rule is written at the front of this literal, because kRule
  // carries no line end of its own.
  out.write("\n! DOS Vespral V2.9\n!\n! Text translation of recording file ");
  out.write(recording_name);
  out.write(".\n! Translated by VSRLIST V2.9c.\n");
  if (full) {
    // Each table entry lacks a line end, so one is written after it; the number of lines is fixed
    // by kHelpLineCount in the array's type.
    for (std::string_view line : kHelpLines) {
      out.write(line);
      out.write("\n");
    }
  }
  // The closing rule is followed by two newlines: one ends the rule and the other leaves an empty
  // line, which the compiler also ignores, between the banner and the first record line.
  out.write(kRule);
  out.write("\n\n");
}

}  // namespace vsr::list
