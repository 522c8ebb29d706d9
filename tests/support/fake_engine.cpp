/*
 * Runs a fake engine on a background thread that serves one Unix-socket client at a time. Each
 * request is a two-byte little-endian function code: it is recorded in calls_ and then answered
 * according to behaviours_. An answer is two little-endian bytes, silence sends nothing and keeps
 * reading, and hanging up closes that client. The test thread configures behaviours and reads
 * calls while the serve thread uses them, so mutex_ guards both. A pipe carries the stop signal,
 * which the destructor sends before it joins the thread.
 */
#include "tests/support/fake_engine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace vsr::test {

FakeEngine::FakeEngine(std::filesystem::path socket_path) : path_(std::move(socket_path)) {
  struct sockaddr_un address {};
  address.sun_family = AF_UNIX;
  const std::string path = path_.string();
  // The address is zero-filled, so a path must leave at least one zero byte at the end of
  // sun_path.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
  std::memcpy(address.sun_path, path.data(), path.size());
  int pipe_fds[2];
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0 ||
      ::bind(listen_fd_, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listen_fd_, 4) != 0 || ::pipe2(pipe_fds, O_CLOEXEC) != 0)
    throw std::runtime_error("fake engine cannot listen at " + path);
  stop_read_ = pipe_fds[0];
  stop_write_ = pipe_fds[1];
  // The thread starts last because serve() polls listen_fd_ and stop_read_, which must already be
  // valid.
  thread_ = std::thread([this] { serve(); });
}

FakeEngine::~FakeEngine() {
  const char stop = 'x';
  (void)!::write(stop_write_, &stop, 1);
  // Join before closing, so the thread never polls descriptors that have been closed.
  thread_.join();
  ::close(listen_fd_);
  ::close(stop_read_);
  ::close(stop_write_);
  std::error_code ignored;
  // Removing the socket file lets a later engine bind the same path. Errors are ignored.
  std::filesystem::remove(path_, ignored);
}

void FakeEngine::answer(std::uint16_t function, std::uint16_t ax) {
  std::lock_guard lock(mutex_);
  behaviours_[function] = Behaviour{Reply::kAnswer, ax};
}

void FakeEngine::stay_silent(std::uint16_t function) {
  std::lock_guard lock(mutex_);
  behaviours_[function] = Behaviour{Reply::kSilent, 0};
}

void FakeEngine::hang_up(std::uint16_t function) {
  std::lock_guard lock(mutex_);
  behaviours_[function] = Behaviour{Reply::kHangUp, 0};
}

std::vector<std::uint16_t> FakeEngine::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

FakeEngine::Behaviour FakeEngine::behaviour_for(std::uint16_t function) const {
  std::lock_guard lock(mutex_);
  const auto found = behaviours_.find(function);
  // A function with no configured behaviour gets the default Behaviour, which answers with ax 0.
  return found == behaviours_.end() ? Behaviour{} : found->second;
}

void FakeEngine::serve() {
  for (;;) {
    struct pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {stop_read_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The stop check comes before accept, so a stop that arrives together with a pending
    // connection wins.
    if (fds[1].revents != 0) return;
    const int client = ::accept(listen_fd_, nullptr, nullptr);
    if (client < 0) continue;
    // One client at a time: a second connection waits in the listen backlog until this one closes.
    const bool go_on = serve_client(client);
    ::close(client);
    if (!go_on) return;
  }
}

bool FakeEngine::serve_client(int client) {
  std::uint8_t request[2];
  std::size_t have = 0;
  for (;;) {
    struct pollfd fds[2] = {{client, POLLIN, 0}, {stop_read_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return false;
    // Reads only what the two-byte request still lacks, so a request split across reads is
    // gathered in `have`.
    const ssize_t n = ::read(client, request + have, sizeof request - have);
    // End of file or a read error ends this client but keeps the engine accepting.
    if (n <= 0) return true;
    have += static_cast<std::size_t>(n);
    if (have < sizeof request) continue;
    have = 0;
    // Little-endian: the bytes 0x03 0x12 give function 0x1203.
    const auto function = static_cast<std::uint16_t>(request[0] | (request[1] << 8));
    {
      std::lock_guard lock(mutex_);
      // Recorded before the behaviour lookup, so silent and hung-up calls still show in calls().
      calls_.push_back(function);
    }
    const Behaviour behaviour = behaviour_for(function);
    if (behaviour.reply == Reply::kHangUp) return true;
    if (behaviour.reply == Reply::kAnswer) {
      const std::uint8_t reply[2] = {static_cast<std::uint8_t>(behaviour.ax & 0xFF),
                                     static_cast<std::uint8_t>(behaviour.ax >> 8)};
      // MSG_NOSIGNAL turns a closed peer into a send error instead of SIGPIPE. A short or failed
      // send drops the client.
      if (::send(client, reply, sizeof reply, MSG_NOSIGNAL) != 2) return true;
    }
  }
}

}  // namespace vsr::test
