// The music directive (not built yet).
#include "compiler/handlers.h"

namespace vsr::comp {

void handle_music(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

}  // namespace vsr::comp
