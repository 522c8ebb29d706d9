// vsrtype: makes a recording that types a text file.
#include <cerrno>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/paths.h"
#include "typist/typist.h"

namespace {

constexpr const char* kUsage =
    "Usage: VSRTYPE text_file vsr_file [char_ms [eol_secs]]\n"
    "\n"
    "   text_file:    Text file to convert to VESPRAL recording\n"
    "   vsr_file:     Name of VESPRAL file to be created\n"
    "   char_ms:      Delay between characters in milliseconds\n"
    "   eol_secs:     Delay between lines in seconds\n"
    "\n";

}  // namespace

int main(int argc, char** argv) {
  vsr::Console console;
  const auto directory = vsr::recording_directory();
  console.print("VSRTYPE V2.9\n\n");
  if (argc < 3) {
    console.print("%s", kUsage);
    // Too few arguments print the usage and return 0, while vsrcomp returns 1.
    return 0;
  }
  vsr::typist::TypingOptions options;
  // The delays are positional, so a line delay can only be given after a character delay.
  if (argc > 3) {
    const std::optional<int> char_ms = vsr::typist::read_char_delay(argv[3]);
    if (!char_ms) {
      // The \a in the message rings the bell.
      console.print("\aInvalid character delay value: %s.\n", argv[3]);
      return 1;
    }
    options.char_ms = *char_ms;
  }
  if (argc > 4) {
    const std::optional<int> eol_secs = vsr::typist::read_line_delay(argv[4]);
    if (!eol_secs) {
      console.print("\aInvalid line delay value: %s.\nValue must be between 0 and 59 seconds.\n",
                    argv[4]);
      return 1;
    }
    options.eol_secs = *eol_secs;
  }

  // The text file is opened before the overwrite check, so a missing input never prompts about the
  // output.
  vsr::File text = vsr::File::open_read(argv[1]);
  if (!text.is_open()) {
    console.system_error("Error opening text file", errno);
    return 1;
  }
  const std::string output = vsr::join_recording_path(directory, argv[2]);
  if (const auto status = vsr::confirm_overwrite(console, output)) return *status;
  // The open text file is moved into make_typing_recording, which owns it from here on.
  const int status = vsr::typist::make_typing_recording(console, std::move(text), output, options);
  // Flushed so all printed output is out before the status is returned.
  console.flush();
  return status;
}
