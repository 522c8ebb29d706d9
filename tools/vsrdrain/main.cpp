// vsrdrain: asks the resident engine to flush the recording it is making.
#include "platform/console.h"

int main() {
  vsr::Console console;
  console.print("VSRDRAIN V2.9a\n");
  return 0;
}
