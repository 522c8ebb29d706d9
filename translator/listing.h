// VSRLIST: a recording translated back into a script that compiles again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "translator/output.h"

namespace vsr::list {

// The style of a listing.
struct ListOptions {
  bool compressed = false;  // /C: keys in `*` lines, without times and codes
  bool full_header = true;  // /H clears it: no help text in the header
};

// Translates the recording open in `input` into `out`: header checks,
// pre-scan, listing header, body. `recording_name` is the name the header
// shows. Returns 0, or 1 after the message of an error was printed; what
// was written to `out` is then incomplete.
int translate_recording(Console& console, File& input, std::string_view recording_name,
                        const ListOptions& options, ListingOutput& out);

// The whole tool: banner, command line (arguments after the program name),
// files, overwrite question (answered from `input_fd` unless a terminal),
// translation. Returns the exit status.
int run_vsrlist(Console& console, const std::vector<std::string>& args, int input_fd = 0);

}  // namespace vsr::list
