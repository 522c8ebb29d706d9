// The resident engine's multiplex calls. The engine answers each call with a
// 16-bit AX; how a call travels is a channel, so another transport can take
// the place of the socket used here without touching the calls themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vsr {

// Function codes (AX on entry): the engine's multiplex number E1h in AH.
inline constexpr std::uint16_t kEngineInstallationCheck = 0xE100;
inline constexpr std::uint16_t kEngineStatusQuery = 0xE104;
inline constexpr std::uint16_t kEngineFlushRequest = 0xE105;

// The installation check's two answers that mean "installed".
inline constexpr std::uint16_t kEngineInstalled = 0x0001;
inline constexpr std::uint16_t kEngineInstalledAlt = 0x0101;
// AL of the status query while the engine records: the letter "R".
inline constexpr std::uint8_t kEngineRecording = 0x52;

// How long the tool waits for an answer to one call.
inline constexpr int kEngineAnswerMilliseconds = 2000;

// A way to reach the resident engine.
class EngineChannel {
 public:
  virtual ~EngineChannel() = default;
  // Makes the call with AX = `function`; the AX that came back, or nothing
  // when no answer came (no engine, a closed connection, no answer in time).
  virtual std::optional<std::uint16_t> call(std::uint16_t function) = 0;
};

// Installation check: true when AX comes back as 0001h or 0101h.
bool engine_installed(EngineChannel& channel);
// Status query: true when AL comes back as 52h.
bool engine_recording(EngineChannel& channel);
// Flush request; whatever comes back, or nothing, is ignored.
void request_engine_flush(EngineChannel& channel);

// The socket path: `vespral_socket` when given, else
// `xdg_runtime_dir`/vespral.sock, else /tmp/vespral-<uid>.sock. A null or
// empty value counts as unset.
std::string engine_socket_path(const char* vespral_socket, const char* xdg_runtime_dir,
                               unsigned long uid);
// The same from this process's environment and user id.
std::string engine_socket_path();

// A channel over one connection, made now, to the Unix-domain socket at
// `path`. The peer must run under `trusted_uid`; any other peer, like a
// missing one, never answers. The connection closes with the channel.
std::unique_ptr<EngineChannel> connect_engine_socket(const std::string& path,
                                                     unsigned long trusted_uid);
// The same for a peer under this process's effective user id.
std::unique_ptr<EngineChannel> connect_engine_socket(const std::string& path);

}  // namespace vsr
