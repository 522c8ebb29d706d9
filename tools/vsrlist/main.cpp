// vsrlist: translates a recording back into a script.
#include "platform/console.h"

int main() {
  vsr::Console console;
  console.print("VSRLIST V2.9c\n");
  return 0;
}
