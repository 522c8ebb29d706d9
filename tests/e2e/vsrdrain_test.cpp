// vsrdrain run as users run it, against a stand-in engine on a socket in a
// temporary directory: the banner and /Q, the replies that count, and an
// engine that is missing, silent or hangs up never makes the tool wait long.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine.h"
#include "tests/support/fake_engine.h"
#include "tests/support/support.h"

namespace vsr::test {
namespace {

// Runs the built vsrdrain against a FakeEngine listening on a socket in a temporary directory,
// sets the engine's answers before each run, then checks stdout, stderr, the exit status and which
// engine calls arrived. The fixture keeps one directory and one engine for a whole test, so calls
// pile up across cases and each loop keeps a running count to compare only the newest ones. The
// drain helper points the tool at the engine through VESPRAL_SOCKET. The tests without the fixture
// set the environment themselves, either naming a socket nobody listens on or leaving the variable
// unset or empty.
const std::string kBanner = "VSRDRAIN V2.9a\n(Use /Q to elminate this message.)\n";
const std::string kNotInstalled = "\nVespral is not installed.\n";
const std::string kNotRecording = "\nVespral is not recording.  Flush request ignored.\n";

using Calls = std::vector<std::uint16_t>;
// The order the tool must call the engine in; the shorter lists are prefixes of it, because a
// failed step stops the tool before the later calls.
const Calls kAllThree = {kEngineInstallationCheck, kEngineStatusQuery, kEngineFlushRequest};
const Calls kFirstTwo = {kEngineInstallationCheck, kEngineStatusQuery};
const Calls kFirstOnly = {kEngineInstallationCheck};

class Vsrdrain : public ::testing::Test {
 protected:
  TempDir dir;
  // Declared after dir so the directory exists when the engine opens its socket there, and is
  // destroyed before the directory is removed.
  FakeEngine engine{dir / "engine.sock"};

  ToolRun drain(const std::vector<std::string>& args) {
    ToolOptions options;
    options.env["VESPRAL_SOCKET"] = engine.path().string();
    // Gives each run a limit of 20 seconds, far above the 3.5 s that UnansweredCallsNeverHang
    // allows.
    options.timeout_seconds = 20;
    return run_tool(kVsrdrain, args, dir.path(), options);
  }
};

TEST_F(Vsrdrain, RepliesAndBanner) {
  const struct {
    std::vector<std::string> args;
    std::uint16_t installed;
    std::uint16_t status;
    std::string out;
    int exit_status;
    Calls calls;
  } cases[] = {
      {{}, 0x0001, 0x0052, kBanner, 0, kAllThree},
      {{"/q"}, 0x0101, 0x0052, "", 0, kAllThree},
      {{"/Q", "more"}, 0x0001, 0x1252, "", 0, kAllThree},
      {{"/QX"}, 0x0001, 0x0052, kBanner, 0, kAllThree},
      {{"X", "/Q"}, 0x0001, 0x0052, kBanner, 0, kAllThree},
      // Not recording: AL is what counts, and no flush request is made.
      {{"/Q"}, 0x0001, 0x0000, kNotRecording, 1, kFirstTwo},
      {{}, 0x0101, 0x5200, kBanner + kNotRecording, 1, kFirstTwo},
      {{"/Q"}, 0x0001, 0x0072, kNotRecording, 1, kFirstTwo},
      // Not installed: neither the status query nor the flush request follows.
      {{}, 0x00FF, 0x0052, kBanner + kNotInstalled, 1, kFirstOnly},
      {{"/q"}, 0x0000, 0x0052, kNotInstalled, 1, kFirstOnly},
      {{"/q"}, 0x0100, 0x0052, kNotInstalled, 1, kFirstOnly},
  };
  // Number of engine calls already checked; engine.calls() keeps every call made since the fixture
  // started.
  std::size_t seen = 0;
  for (const auto& c : cases) {
    engine.answer(kEngineInstallationCheck, c.installed);
    engine.answer(kEngineStatusQuery, c.status);
    // The flush always gets the same answer, so only the first two replies decide each case.
    engine.answer(kEngineFlushRequest, 0x0000);
    const ToolRun run = drain(c.args);
    // Labels failures by the first argument only, so cases with the same first argument share a
    // label.
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(run.out, c.out) << shown;
    EXPECT_EQ(run.err, "") << shown;
    EXPECT_EQ(run.status, c.exit_status) << shown;
    const Calls calls = engine.calls();
    // Compares only the calls made by this run, from index seen onward.
    EXPECT_EQ(Calls(calls.begin() + static_cast<std::ptrdiff_t>(seen), calls.end()), c.calls)
        << shown;
    seen = calls.size();
  }
}

// Each case waits at most one answer limit of two seconds before it ends.
TEST_F(Vsrdrain, UnansweredCallsNeverHang) {
  const struct {
    const char* name;
    void (FakeEngine::*configure)(std::uint16_t);
    std::uint16_t function;
    std::string out;
    int exit_status;
    Calls calls;
  } cases[] = {
      {"silent at the check", &FakeEngine::stay_silent, kEngineInstallationCheck, kNotInstalled,
       1, kFirstOnly},
      {"silent at the status", &FakeEngine::stay_silent, kEngineStatusQuery, kNotRecording, 1,
       kFirstTwo},
      {"silent at the flush", &FakeEngine::stay_silent, kEngineFlushRequest, "", 0, kAllThree},
      {"hangs up at the check", &FakeEngine::hang_up, kEngineInstallationCheck, kNotInstalled, 1,
       kFirstOnly},
      {"hangs up at the status", &FakeEngine::hang_up, kEngineStatusQuery, kNotRecording, 1,
       kFirstTwo},
      {"hangs up at the flush", &FakeEngine::hang_up, kEngineFlushRequest, "", 0, kAllThree},
  };
  std::size_t seen = 0;
  for (const auto& c : cases) {
    // Every function first gets a normal answer, and configure then changes only the one under
    // test.
    engine.answer(kEngineInstallationCheck, 0x0001);
    engine.answer(kEngineStatusQuery, 0x0052);
    engine.answer(kEngineFlushRequest, 0x0000);
    (engine.*c.configure)(c.function);
    const auto start = std::chrono::steady_clock::now();
    const ToolRun run = drain({"/Q"});
    // The 3.5 s bound allows one two-second wait plus 1.5 s to start and end the tool.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500)) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.status, c.exit_status) << c.name;
    const Calls calls = engine.calls();
    EXPECT_EQ(Calls(calls.begin() + static_cast<std::ptrdiff_t>(seen), calls.end()), c.calls)
        << c.name;
    seen = calls.size();
  }
}

// Nothing listens on none.sock, so the tool reports the engine as not installed, with the banner
// only when /Q is missing.
TEST(VsrdrainWithoutEngine, NotInstalled) {
  TempDir dir;
  ToolOptions options;
  options.env["VESPRAL_SOCKET"] = (dir / "none.sock").string();
  ToolRun run = run_tool(kVsrdrain, {"/Q"}, dir.path(), options);
  EXPECT_EQ(run.out, kNotInstalled);
  EXPECT_EQ(run.status, 1);
  run = run_tool(kVsrdrain, {}, dir.path(), options);
  EXPECT_EQ(run.out, kBanner + kNotInstalled);
  EXPECT_EQ(run.status, 1);
}

// Without VESPRAL_SOCKET (or with it empty) the engine is looked for in the
// runtime directory.
TEST(VsrdrainWithoutEngine, RuntimeDirectorySocket) {
  TempDir dir;
  FakeEngine engine(dir / "vespral.sock");
  engine.answer(kEngineInstallationCheck, 0x0001);
  engine.answer(kEngineStatusQuery, 0x0052);
  // Covers VESPRAL_SOCKET unset and VESPRAL_SOCKET set to an empty string, and expects both to
  // find vespral.sock under XDG_RUNTIME_DIR.
  for (const std::optional<std::string>& socket : {std::optional<std::string>(), {""}}) {
    ToolOptions options;
    options.env["VESPRAL_SOCKET"] = socket;
    options.env["XDG_RUNTIME_DIR"] = dir.path().string();
    const ToolRun run = run_tool(kVsrdrain, {"/Q"}, dir.path(), options);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
  }
  // Two runs of three calls each, so both runs reached the flush request even though it got no
  // answer set here.
  EXPECT_EQ(engine.calls().size(), 6u);
}

}  // namespace
}  // namespace vsr::test
