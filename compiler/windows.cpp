// Display and menu blocks (not built yet).
#include "compiler/handlers.h"

namespace vsr::comp {

void handle_begin_display(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_begin_menu(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

}  // namespace vsr::comp
