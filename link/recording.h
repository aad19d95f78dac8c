// A recording of the datagrams the program received, and of the moments it sent its own, for
// replaying a session elsewhere (the stand-in's --replay). The file (docs/recording.md) is a
// 16-byte header naming the format and its version, then one entry per datagram in time order:
//
//   header  0  char[8]  magic "TLNREC\r\n"
//           8  word     format version (1)
//          10  word     header length in bytes (16)
//          12  unsigned 0
//   entry   0  unsigned time, ms since the recording started
//           4  byte     0: received by the program, 1: sent by it
//           5  byte     0
//           6  word     the program's socket: the local port it arrived at or left from
//           8  word     the other end's port: where it came from, or where it went
//          10  word     length N
//          12  byte[N]  the datagram
//
// All numbers are little-endian. A later version may lengthen the header; a reader skips what
// its header length says.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"

namespace tachlyn::recording {

inline constexpr std::array<std::uint8_t, 8> kMagic = {'T', 'L', 'N', 'R', 'E', 'C', '\r', '\n'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderLength = 16;
inline constexpr std::size_t kEntryHeadLength = 12;
// A recording stops growing at this size (some seven hours of a race at 100 records a second).
inline constexpr std::size_t kMostBytes = std::size_t{256} << 20;

enum class Direction : std::uint8_t { Received = 0, Sent = 1 };

struct Entry {
  std::uint32_t at_ms = 0;
  Direction direction = Direction::Received;
  std::uint16_t socket = 0;
  std::uint16_t other_port = 0;
  std::vector<std::uint8_t> datagram;

  friend bool operator==(const Entry&, const Entry&) = default;
};

// The header of a new recording.
[[nodiscard]] std::array<std::uint8_t, kHeaderLength> Header();
// One entry as it is written.
[[nodiscard]] std::vector<std::uint8_t> EncodeEntry(const Entry& entry);

// The entries of a recording, or why it cannot be read: "not a Tachlyn recording", a later
// version, where it ends too early, an unknown direction. Never more than the file holds.
[[nodiscard]] Result<std::vector<Entry>> Read(std::span<const std::uint8_t> file);
// The same, of a file on disk; a failure names the file.
[[nodiscard]] Result<std::vector<Entry>> ReadFile(const std::string& path);

// Writes a recording as datagrams arrive. Each entry reaches the file at once (a crash loses at
// most the datagram being written); past kMostBytes nothing more is written.
class Writer {
 public:
  // The writer, or why the file cannot be written.
  [[nodiscard]] static Result<Writer> Open(const std::string& path,
                                           std::size_t most_bytes = kMostBytes);

  // Adds a datagram received or sent now through `socket`, from or to `other_port`. Fails once
  // the recording is full or the file could not be written, saying which, and from then on.
  Status Add(Direction direction, std::uint16_t socket, std::uint16_t other_port,
             std::span<const std::uint8_t> datagram);

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  Writer(std::unique_ptr<std::FILE, Close> file, std::size_t most_bytes);

  std::unique_ptr<std::FILE, Close> file_;
  std::size_t most_bytes_;
  std::size_t written_ = kHeaderLength;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  Status failure_ = Status::Ok();  // the first failed Add's
};

// What the Link adapters do with each datagram they receive or send while --record is on: add
// it, and on the first failure (full, or not written) tell standard error once and stop.
void RecordDatagram(std::optional<Writer>& writer, Direction direction, std::uint16_t socket,
                    std::uint16_t other_port, std::span<const std::uint8_t> datagram);

}  // namespace tachlyn::recording
