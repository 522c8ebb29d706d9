// The line handlers of the compiler, one group per source file. Each is
// given the trimmed script line and adds its records to the compile state,
// or prints its message and stops.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/compile_state.h"
#include "recording/format.h"

namespace vsr::comp {

using LineHandler = void (*)(CompileState& s, const std::string& line);

// keystrokes.cpp: timed lines, star lines, $n and $Sn, the Enter after a
// star line, and the codes of every record.
void handle_timed_line(CompileState& s, const std::string& line);
void handle_star_line(CompileState& s, const std::string& line);
void handle_parameter_line(CompileState& s, const std::string& line);
void add_enter_record(CompileState& s);
void encode_key(rec::KeystrokeRecord& slot, const KeySource& key);
void apply_flag_string(std::uint8_t& flags, const KeySource& key);

// labels.cpp: labels, $Goto and the $If branches, and pass 2.
void handle_label_line(CompileState& s, const std::string& line);
void handle_goto_line(CompileState& s, const std::string& line);
void handle_if_line(CompileState& s, const std::string& line);
void assemble_recording(CompileState& s);

// timing.cpp: timing and control directives.
void handle_set_mode(CompileState& s, const std::string& line);
void handle_pause(CompileState& s, const std::string& line);
void handle_wait(CompileState& s, const std::string& line);
void handle_sleep(CompileState& s, const std::string& line);
void handle_retain_kybd_flags(CompileState& s, const std::string& line);
void handle_set_pace(CompileState& s, const std::string& line);
void handle_enable_ctrl_alt_del(CompileState& s, const std::string& line);
void handle_disable_ctrl_alt_del(CompileState& s, const std::string& line);
void handle_disable_kybd(CompileState& s, const std::string& line);
void handle_enable_kybd(CompileState& s, const std::string& line);
void handle_flush_typ_ahd(CompileState& s, const std::string& line);
void handle_reboot(CompileState& s, const std::string& line);
void handle_gleaner(CompileState& s, const std::string& line);
void handle_exit_wait(CompileState& s, const std::string& line);

// screen.cpp: screen matching and capture.
void handle_match_wait(CompileState& s, const std::string& line);
void handle_match_at(CompileState& s, const std::string& line);
void handle_get(CompileState& s, const std::string& line);
void handle_match_from(CompileState& s, const std::string& line);
void handle_match_to(CompileState& s, const std::string& line);
void handle_screen(CompileState& s, const std::string& line);
void handle_printer(CompileState& s, const std::string& line);

// variables.cpp: string variables, files and conditions.
void handle_read(CompileState& s, const std::string& line);
void handle_assign(CompileState& s, const std::string& line);
void handle_first_file(CompileState& s, const std::string& line);
void handle_next_file(CompileState& s, const std::string& line);
void handle_write(CompileState& s, const std::string& line);
void handle_if_equal(CompileState& s, const std::string& line);
void handle_if_exit_code(CompileState& s, const std::string& line);
void handle_if_key(CompileState& s, const std::string& line);
void handle_resume_key(CompileState& s, const std::string& line);
void handle_if_empty(CompileState& s, const std::string& line);
void handle_clear(CompileState& s, const std::string& line);
void handle_close(CompileState& s, const std::string& line);
void handle_on(CompileState& s, const std::string& line);

// music.cpp
void handle_music(CompileState& s, const std::string& line);

// windows.cpp: display and menu blocks, which read their own lines.
void handle_begin_display(CompileState& s, const std::string& line);
void handle_begin_menu(CompileState& s, const std::string& line);

// driver.cpp: what a $ line that no handler of the build takes reports.
[[noreturn]] void unrecognized_directive(CompileState& s, const std::string& line);

}  // namespace vsr::comp
