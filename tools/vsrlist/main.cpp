// vsrlist: translates a recording back into a script.
#include <string>
#include <vector>

#include "platform/console.h"
#include "translator/listing.h"

int main(int argc, char** argv) {
  vsr::Console console;
  return vsr::list::run_vsrlist(console, std::vector<std::string>(argv + 1, argv + argc));
}
