// A stand-in for the resident engine, for tests only: it listens on a
// Unix-domain socket, answers each call as configured for its function code
// (a word, silence, or hanging up), and records the calls it received.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace vsr::test {

class FakeEngine {
 public:
  // What the engine does with a call.
  enum class Reply { kAnswer, kSilent, kHangUp };
  struct Behaviour {
    Reply reply = Reply::kAnswer;
    std::uint16_t ax = 0;
  };

  // Listens at `socket_path` until the object goes. Calls without a
  // configured behaviour are answered with 0000h.
  explicit FakeEngine(std::filesystem::path socket_path);
  ~FakeEngine();
  FakeEngine(const FakeEngine&) = delete;
  FakeEngine& operator=(const FakeEngine&) = delete;

  // Answers `function` with `ax`.
  void answer(std::uint16_t function, std::uint16_t ax);
  // Reads `function` and never answers it.
  void stay_silent(std::uint16_t function);
  // Closes the connection when `function` arrives.
  void hang_up(std::uint16_t function);
  // The function codes received so far, in order.
  std::vector<std::uint16_t> calls() const;
  const std::filesystem::path& path() const { return path_; }

 private:
  void serve();
  bool serve_client(int client);  // false when the engine is told to stop
  Behaviour behaviour_for(std::uint16_t function) const;

  std::filesystem::path path_;
  int listen_fd_ = -1;
  int stop_read_ = -1;
  int stop_write_ = -1;
  mutable std::mutex mutex_;
  std::map<std::uint16_t, Behaviour> behaviours_;
  std::vector<std::uint16_t> calls_;
  std::thread thread_;
};

}  // namespace vsr::test
