// String variables, files and conditions (not built yet).
#include "compiler/handlers.h"

namespace vsr::comp {

void handle_read(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_assign(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_first_file(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_next_file(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_write(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_if_equal(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_if_exit_code(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_if_key(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_resume_key(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_if_empty(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_clear(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_close(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

void handle_on(CompileState& s, const std::string& line) { unrecognized_directive(s, line); }

}  // namespace vsr::comp
