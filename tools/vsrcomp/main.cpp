// vsrcomp: compiles a script into a recording.
#include <cerrno>
#include <string>

#include "compiler/compile.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  vsr::Console console;
  // recording_directory() is called once, and only the output name is joined to it; the input name
  // is used as given.
  const auto directory = vsr::recording_directory();
  console.print("VSRCOMP V2.9a\n");
  if (argc < 3) {
    console.print("\nUsage: VSRCOMP text-file recording-file\n");
    return 1;
  }
  // The input is opened only to check it can be read, before any overwrite prompt. errno comes
  // from that failed open.
  if (!vsr::File::open_read(argv[1]).is_open()) {
    console.system_error("Error opening input file", errno);
    return 1;
  }
  const std::string output = vsr::join_recording_path(directory, argv[2]);
  // A value means the run stops with that status; an empty result goes on to compile.
  if (const auto status = vsr::confirm_overwrite(console, output)) return *status;
  const int status = vsr::comp::compile_script(console, argv[1], output);
  // Flushed so all printed output is out before the status is returned.
  console.flush();
  return status;
}
