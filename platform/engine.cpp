/*
 * Reaches the resident engine over a Unix-domain stream socket. open_connection makes a
 * non-blocking connection and keeps it only when the peer runs under the trusted user id;
 * SocketChannel then sends each function code as two bytes and reads a two-byte reply. Sending and
 * receiving share one deadline per call, and any failure closes the socket for good, so every
 * later call returns nothing without touching the line. The free functions read AX for the three
 * calls and choose the socket path from the environment.
 */
#include "platform/engine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace vsr {
namespace {

using Clock = std::chrono::steady_clock;

#if defined(MSG_NOSIGNAL)
constexpr int kSendFlags = MSG_NOSIGNAL;  // a vanished engine must not kill the tool
#else
// Without MSG_NOSIGNAL, only SO_NOSIGPIPE, set in open_connection where it is defined, keeps sends
// from raising SIGPIPE.
constexpr int kSendFlags = 0;
#endif

// Waits until `fd` is ready for `events` or the deadline passes.
bool wait_for(int fd, short events, Clock::time_point deadline) {
  // The time left is worked out again on each pass, so an interrupted poll ends at the same
  // deadline instead of starting the full wait over. With under one millisecond left, the cast
  // truncates to zero and the wait gives up.
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    struct pollfd p {fd, events, 0};
    const int rc = ::poll(&p, 1, static_cast<int>(left));
    // A positive count also covers error or hang-up events, so the caller's next read or write is
    // what reports such a failure.
    if (rc > 0) return true;
    if (rc < 0 && errno != EINTR) return false;
  }
}

// True only when the connected peer process runs under `uid`; a failed credential query counts as
// a mismatch.
bool peer_runs_as(int fd, unsigned long uid) {
#if defined(SO_PEERCRED)
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return static_cast<unsigned long>(credentials.uid) == uid;
#else
  uid_t peer_uid;
  gid_t peer_gid;
  if (::getpeereid(fd, &peer_uid, &peer_gid) != 0) return false;
  return static_cast<unsigned long>(peer_uid) == uid;
#endif
}

// A connected, non-blocking socket to the engine at `path`, or -1.
int open_connection(const std::string& path, unsigned long trusted_uid) {
  struct sockaddr_un address {};
  address.sun_family = AF_UNIX;
  // A path the address cannot hold whole is not shortened into another one.
  if (path.empty() || path.size() >= sizeof address.sun_path) return -1;
  // sun_path stays NUL-terminated because the address was zeroed and the length check leaves at
  // least one byte spare.
  std::memcpy(address.sun_path, path.data(), path.size());

  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
#if defined(SO_NOSIGPIPE)
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
  // Non-blocking mode lets poll deadlines bound the connect and every later transfer; when the
  // mode cannot be set, connect is not tried.
  bool connected = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
  if (connected &&
      ::connect(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) != 0) {
    connected = false;
    // EINPROGRESS means the connection is still pending. It counts only if the socket turns
    // writable before the deadline and SO_ERROR then reports no error.
    if (errno == EINPROGRESS) {
      int error = 0;
      socklen_t size = sizeof error;
      connected = wait_for(fd, POLLOUT, Clock::now() + std::chrono::milliseconds(
                                                           kEngineAnswerMilliseconds)) &&
                  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
  }
  // A socket whose peer runs under another user is closed before a single byte is sent.
  if (!connected || !peer_runs_as(fd, trusted_uid)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Owns the socket descriptor. fd_ is -1 when connecting failed or after a failed call, and then
// each call returns nothing at once.
class SocketChannel final : public EngineChannel {
 public:
  explicit SocketChannel(int fd) : fd_(fd) {}
  ~SocketChannel() override { drop(); }
  SocketChannel(const SocketChannel&) = delete;
  SocketChannel& operator=(const SocketChannel&) = delete;

  std::optional<std::uint16_t> call(std::uint16_t function) override {
    if (fd_ < 0) return std::nullopt;
    // One deadline covers both the send and the receive, so a call waits kEngineAnswerMilliseconds
    // in all. For E104h the wire carries 04h, then E1h.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kEngineAnswerMilliseconds);
    // AX travels little-endian: AL first.
    std::uint8_t request[2] = {static_cast<std::uint8_t>(function & 0xFF),
                               static_cast<std::uint8_t>(function >> 8)};
    std::uint8_t answer[2] = {0, 0};
    if (!send_all(request, deadline) || !receive_all(answer, deadline)) {
      // A late answer would be taken for the next call's: give up the line.
      drop();
      return std::nullopt;
    }
    // Rebuilt little-endian: the bytes 52h then 12h give AX 1252h.
    return static_cast<std::uint16_t>(answer[0] | (answer[1] << 8));
  }

 private:
  bool send_all(std::uint8_t (&bytes)[2], Clock::time_point deadline) {
    return transfer(bytes, POLLOUT, deadline,
                    [this](std::uint8_t* at, std::size_t size) {
                      return ::send(fd_, at, size, kSendFlags);
                    });
  }

  bool receive_all(std::uint8_t (&bytes)[2], Clock::time_point deadline) {
    return transfer(bytes, POLLIN, deadline, [this](std::uint8_t* at, std::size_t size) {
      return ::recv(fd_, at, size, 0);
    });
  }

  // Moves both bytes of a word with `io`, waiting for `event` until the
  // deadline; false when the engine closed the line, failed or fell silent.
  template <typename Io>
  bool transfer(std::uint8_t* bytes, short event, Clock::time_point deadline, Io io) {
    constexpr std::size_t kWord = 2;
    std::size_t done = 0;
    while (done < kWord) {
      // Zero bytes from recv means the engine closed the connection; that, or any error other than
      // EINTR and EAGAIN, ends the transfer.
      const ssize_t n = io(bytes + done, kWord - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The socket is non-blocking, so an empty or full buffer gives EAGAIN, and the loop waits
        // for readiness up to the shared deadline.
        if (!wait_for(fd_, event, deadline)) return false;
      } else {
        return false;
      }
    }
    return true;
  }

  // Can be called again safely: the descriptor is closed only once, and fd_ stays -1 afterwards.
  void drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
};

bool is_set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool engine_installed(EngineChannel& channel) {
  // No answer means not installed, and only the whole words 0001h and 0101h count, so 00FFh or
  // 0100h do not.
  const auto ax = channel.call(kEngineInstallationCheck);
  return ax && (*ax == kEngineInstalled || *ax == kEngineInstalledAlt);
}

bool engine_recording(EngineChannel& channel) {
  const auto ax = channel.call(kEngineStatusQuery);
  // Only AL is tested: 1252h masks to 52h and counts, while 5200h masks to 00h and does not.
  return ax && (*ax & 0xFF) == kEngineRecording;
}

void request_engine_flush(EngineChannel& channel) { (void)channel.call(kEngineFlushRequest); }

std::string engine_socket_path(const char* vespral_socket, const char* xdg_runtime_dir,
                               unsigned long uid) {
  // An explicit socket wins even when a runtime directory is set. With neither set and uid 7, the
  // result is /tmp/vespral-7.sock.
  if (is_set(vespral_socket)) return vespral_socket;
  if (is_set(xdg_runtime_dir)) return std::string(xdg_runtime_dir) + "/vespral.sock";
  return "/tmp/vespral-" + std::to_string(uid) + ".sock";
}

std::string engine_socket_path() {
  // The effective user id names the fallback path, the same id the default connect trusts.
  return engine_socket_path(std::getenv("VESPRAL_SOCKET"), std::getenv("XDG_RUNTIME_DIR"),
                            ::geteuid());
}

std::unique_ptr<EngineChannel> connect_engine_socket(const std::string& path,
                                                     unsigned long trusted_uid) {
  // A channel comes back even when connecting failed. It then holds -1, so the failure shows as no
  // answer on the first call, not as a null pointer.
  return std::make_unique<SocketChannel>(open_connection(path, trusted_uid));
}

std::unique_ptr<EngineChannel> connect_engine_socket(const std::string& path) {
  return connect_engine_socket(path, ::geteuid());
}

}  // namespace vsr
