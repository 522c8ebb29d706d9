// The overwrite question, answered through a pipe and through a terminal.
#include "platform/overwrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/support.h"

namespace vsr {
namespace {

struct Asked {
  OverwriteAnswer answer;
  std::string out;
};

// Writes all of `input` into a pipe and closes the write end before asking, so reads see exactly
// those bytes and then the end of input; a pipe is not a terminal, so no raw mode is set.
Asked ask_with_input(const std::string& input) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  EXPECT_EQ(::write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(fds[1]);
  test::CapturedConsole captured;
  const OverwriteAnswer answer = ask_overwrite(captured.console(), "OUT.VSR", fds[0]);
  ::close(fds[0]);
  return {answer, captured.out()};
}

TEST(Overwrite, OtherKeysAreIgnoredUntilYOrN) {
  // The x, the line end and the q are skipped; y answers and is echoed in lower case, as typed.
  const Asked yes = ask_with_input("x\nqy");
  EXPECT_EQ(yes.answer, OverwriteAnswer::kYes);
  EXPECT_EQ(yes.out, "Overwrite existing file OUT.VSR (Y/N)? y\n");
  const Asked no = ask_with_input("N");
  EXPECT_EQ(no.answer, OverwriteAnswer::kNo);
  EXPECT_EQ(no.out, "Overwrite existing file OUT.VSR (Y/N)? N\n");
}

TEST(Overwrite, EndOfInputIsNoAnswer) {
  // No Y or N comes before the end of input, so a newline closes the prompt line before the
  // message.
  const Asked none = ask_with_input("abc");
  EXPECT_EQ(none.answer, OverwriteAnswer::kNoAnswer);
  EXPECT_EQ(none.out,
            "Overwrite existing file OUT.VSR (Y/N)? \n"
            "No answer to the question; OUT.VSR is left as it is.\n");
}

TEST(Overwrite, TerminalIsReadRawAndRestored) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  struct termios before;
  ASSERT_EQ(::tcgetattr(terminal, &before), 0);
  ASSERT_TRUE(before.c_lflag & ICANON);
  // Type once the question has made the terminal raw; no line end follows
  // the keys, so they are read only if it is.
  std::thread typist([&] {
    struct termios now;
    for (int i = 0; i < 5000; ++i) {
      // Polls up to 5000 times, 1 ms apart, until both ICANON and ECHO are cleared on the terminal
      // side.
      if (::tcgetattr(terminal, &now) == 0 && !(now.c_lflag & (ICANON | ECHO))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The z is skipped and the n answers; the answer is echoed only to the captured console.
    EXPECT_EQ(::write(master, "zn", 2), 2);
  });
  test::CapturedConsole captured;
  EXPECT_EQ(ask_overwrite(captured.console(), "OUT.VSR", terminal), OverwriteAnswer::kNo);
  typist.join();
  EXPECT_EQ(captured.out(), "Overwrite existing file OUT.VSR (Y/N)? n\n");
  struct termios after;
  ASSERT_EQ(::tcgetattr(terminal, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  // Nothing was echoed back to the terminal.
  const int flags = ::fcntl(master, F_GETFL);
  ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
  char echoed[8];
  // The master is non-blocking, so an empty buffer reads -1 or 0 instead of waiting.
  EXPECT_LE(::read(master, echoed, sizeof echoed), 0);
  ::close(terminal);
  ::close(master);
}

}  // namespace
}  // namespace vsr
