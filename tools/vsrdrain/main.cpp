// vsrdrain: asks the resident engine to flush the recording it is making.
#include "platform/console.h"
#include "platform/engine.h"
#include "recording/ascii.h"

int main(int argc, char** argv) {
  vsr::Console console;
  // Only a first argument of exactly "/Q", in either case, silences the banner.
  if (argc < 2 || !vsr::iequals(argv[1], "/Q"))
    console.print("VSRDRAIN V2.9a\n(Use /Q to elminate this message.)\n");
  const auto engine = vsr::connect_engine_socket(vsr::engine_socket_path());
  if (!vsr::engine_installed(*engine)) {
    console.print("\nVespral is not installed.\n");
    return 1;
  }
  if (!vsr::engine_recording(*engine)) {
    console.print("\nVespral is not recording.  Flush request ignored.\n");
    return 1;
  }
  vsr::request_engine_flush(*engine);
  return 0;
}
