// vsrtype: makes a recording that types a text file.
#include "platform/console.h"

int main() {
  vsr::Console console;
  console.print("VSRTYPE V2.9\n\n");
  return 0;
}
