// The engine's three calls over the socket: path choice, the words on the
// wire, the replies that count, and the ways an engine can fail to answer.
#include "platform/engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/fake_engine.h"
#include "tests/support/support.h"

namespace vsr {
namespace {

using test::FakeEngine;
using test::TempDir;

// An empty string counts as unset for both values, so it falls through to the next choice exactly
// as a null does.
TEST(EngineSocketPath, ChoosesVariableThenRuntimeDirThenTmp) {
  struct Case {
    const char* socket;
    const char* runtime;
    std::string expected;
  } cases[] = {
      {"/x/engine.sock", "/run/user/7", "/x/engine.sock"},
      {nullptr, "/run/user/7", "/run/user/7/vespral.sock"},
      {"", "/run/user/7", "/run/user/7/vespral.sock"},
      {nullptr, nullptr, "/tmp/vespral-7.sock"},
      {"", "", "/tmp/vespral-7.sock"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine_socket_path(c.socket, c.runtime, 7), c.expected)
        << (c.socket ? c.socket : "(unset)") << " / " << (c.runtime ? c.runtime : "(unset)");
}

// Each test gets a fresh directory with the fake engine's socket inside it. connect() trusts this
// process's effective user id.
class EngineCall : public ::testing::Test {
 protected:
  TempDir dir;
  FakeEngine engine{dir / "engine.sock"};
  std::unique_ptr<EngineChannel> connect() { return connect_engine_socket(engine.path()); }
};

// 00FFh and 0100h each match one of the accepted words in a single byte only, which shows that the
// whole AX is compared. Each pass uses a temporary channel, which closes its connection at the end
// of the statement.
TEST_F(EngineCall, InstallationReplies) {
  const struct {
    std::uint16_t ax;
    bool installed;
  } cases[] = {{0x0001, true}, {0x0101, true}, {0x00FF, false}, {0x0000, false}, {0x0100, false}};
  for (const auto& c : cases) {
    engine.answer(kEngineInstallationCheck, c.ax);
    EXPECT_EQ(engine_installed(*connect()), c.installed) << std::hex << c.ax;
  }
  // Each word went out little-endian, so the engine read E100h every time.
  EXPECT_EQ(engine.calls(), std::vector<std::uint16_t>(std::size(cases), 0xE100));
}

// 5200h carries 52h in AH rather than AL, and 0072h has a different AL, so neither counts as
// recording.
TEST_F(EngineCall, StatusLooksAtAlOnly) {
  const struct {
    std::uint16_t ax;
    bool recording;
  } cases[] = {{0x0052, true}, {0x1252, true}, {0x5200, false}, {0x0072, false}};
  for (const auto& c : cases) {
    engine.answer(kEngineStatusQuery, c.ax);
    EXPECT_EQ(engine_recording(*connect()), c.recording) << std::hex << c.ax;
  }
}

// All three calls travel one after another over a single connection. The flush's reply is never
// checked.
TEST_F(EngineCall, ThreeCallsOnOneConnection) {
  engine.answer(kEngineInstallationCheck, 0x0001);
  engine.answer(kEngineStatusQuery, 0x0052);
  auto channel = connect();
  EXPECT_TRUE(engine_installed(*channel));
  EXPECT_TRUE(engine_recording(*channel));
  request_engine_flush(*channel);
  EXPECT_EQ(engine.calls(), (std::vector<std::uint16_t>{0xE100, 0xE104, 0xE105}));
}

// The bounds allow some slack around the two-second answer limit.
TEST_F(EngineCall, SilentEngineGivesUpAfterTwoSecondsAndDropsTheLine) {
  engine.stay_silent(kEngineInstallationCheck);
  auto channel = connect();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(channel->call(kEngineInstallationCheck), std::nullopt);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(1900));
  EXPECT_LT(waited, std::chrono::milliseconds(3000));
  // A late answer must not be read as the next call's: nothing more is sent.
  engine.answer(kEngineStatusQuery, 0x0052);
  // After the timeout the channel has dropped its socket, so this call fails at once and the
  // engine records only the first word.
  EXPECT_EQ(channel->call(kEngineStatusQuery), std::nullopt);
  EXPECT_EQ(engine.calls(), std::vector<std::uint16_t>{0xE100});
}

TEST_F(EngineCall, HangUpIsNoAnswer) {
  engine.hang_up(kEngineInstallationCheck);
  // An engine that hangs up instead of answering gives no reply, so the installation check reads
  // false.
  EXPECT_FALSE(engine_installed(*connect()));
}

TEST_F(EngineCall, PeerUnderAnotherUserIsNotAsked) {
  engine.answer(kEngineInstallationCheck, 0x0001);
  // The fake engine runs under this process's user id, so trusting the next id makes the peer
  // check fail before anything is sent.
  auto channel = connect_engine_socket(engine.path(), ::geteuid() + 1);
  EXPECT_FALSE(engine_installed(*channel));
  EXPECT_TRUE(engine.calls().empty());
}

TEST(EngineMissing, NoSocketOrUnusablePathIsNoAnswer) {
  TempDir dir;
  // The three paths are a missing socket, an empty path rejected before any socket is made, and a
  // path too long for sun_path.
  for (const std::string& path : {(dir / "none.sock").string(), std::string(),
                                 dir.path().string() + "/" + std::string(200, 'a')}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connect_engine_socket(path)->call(kEngineInstallationCheck), std::nullopt);
    // Each of these fails during connect, well inside the two-second answer wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  }
  // A plain file where the socket should be is no engine either.
  test::write_file(dir / "file.sock", "x");
  // Connecting to a plain file fails, so the check reads false.
  EXPECT_FALSE(engine_installed(*connect_engine_socket((dir / "file.sock").string())));
}

}  // namespace
}  // namespace vsr
