/*
 * Asks whether an existing file may be replaced. ask_overwrite prints the prompt, puts a terminal
 * input into non-canonical, no-echo mode through a scoped RawTerminal, and reads single bytes
 * until a Y or N in either case or the end of input. confirm_overwrite skips the question when no
 * file exists and maps the answer to an exit status. RawTerminal and the signal handler share the
 * saved terminal state and its descriptor through two globals, so the handler can put the terminal
 * back before a signal ends the program.
 */
#include "platform/overwrite.h"

#include "platform/files.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace vsr {
namespace {

// The terminal state to put back if a signal ends the program mid-question.
struct termios g_saved_terminal;
volatile sig_atomic_t g_terminal_fd = -1;

constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Restores only while a RawTerminal is active (descriptor not negative), then puts back the
// default action and raises the signal again so the program still ends by it.
extern "C" void restore_terminal_and_reraise(int signal_number) {
  if (g_terminal_fd >= 0) tcsetattr(g_terminal_fd, TCSANOW, &g_saved_terminal);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Raw mode without echo for the life of the object.
class RawTerminal {
 public:
  explicit RawTerminal(int fd) {
    // A descriptor that is not a terminal (ask_overwrite passes -1 for one) fails here, so no
    // handlers are installed and active_ stays false.
    if (tcgetattr(fd, &g_saved_terminal) != 0) return;
    struct sigaction action {};
    action.sa_handler = restore_terminal_and_reraise;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kRestoredSignals); ++i)
      sigaction(kRestoredSignals[i], &action, &previous_[i]);
    struct termios raw = g_saved_terminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Set only once the saved state is complete, so a signal arriving from here on restores a full
    // copy.
    g_terminal_fd = fd;
    tcsetattr(fd, TCSANOW, &raw);
    active_ = true;
  }
  ~RawTerminal() {
    if (!active_) return;
    tcsetattr(g_terminal_fd, TCSANOW, &g_saved_terminal);
    g_terminal_fd = -1;
    for (std::size_t i = 0; i < std::size(kRestoredSignals); ++i)
      sigaction(kRestoredSignals[i], &previous_[i], nullptr);
  }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  bool active_ = false;
  struct sigaction previous_[std::size(kRestoredSignals)] {};
};

// One byte of input; false at the end of the input or on an error.
bool read_key(int fd, char& key) {
  for (;;) {
    const ssize_t n = ::read(fd, &key, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

OverwriteAnswer ask_overwrite(Console& console, const std::string& path, int input_fd) {
  console.print("Overwrite existing file %s (Y/N)? ", path.c_str());
  console.flush();
  RawTerminal raw(isatty(input_fd) ? input_fd : -1);
  char key;
  while (read_key(input_fd, key)) {
    const char upper = (key == 'y' || key == 'n') ? static_cast<char>(key - 32) : key;
    if (upper == 'Y' || upper == 'N') {
      console.print("%c\n", key);
      console.flush();
      return upper == 'Y' ? OverwriteAnswer::kYes : OverwriteAnswer::kNo;
    }
  }
  console.print("\nNo answer to the question; %s is left as it is.\n", path.c_str());
  console.flush();
  return OverwriteAnswer::kNoAnswer;
}

std::optional<int> confirm_overwrite(Console& console, const std::string& path, int input_fd) {
  if (!file_exists(path)) return std::nullopt;
  switch (ask_overwrite(console, path, input_fd)) {
    case OverwriteAnswer::kYes: return std::nullopt;
    case OverwriteAnswer::kNo: return 0;
    case OverwriteAnswer::kNoAnswer: break;
  }
  return 1;
}

}  // namespace vsr
