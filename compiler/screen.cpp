// Screen matching and capture directives (not built yet).
#include "compiler/handlers.h"

namespace vsr::comp {

void handle_match_wait(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_match_at(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_get(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_match_from(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_match_to(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_screen(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_printer(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

}  // namespace vsr::comp
