/*
 * Turns datagrams into the bytes of a recording and such bytes back into entries. On the writing
 * side, Writer::Open puts the header into a new file, and RecordDatagram passes each datagram to
 * Writer::Add, which stamps it, encodes it and flushes it. On the reading side, ReadFile loads a
 * whole file into memory and Read walks it entry by entry, giving up at the first thing it cannot
 * accept. Both sides must agree on the same fixed offsets, so a change to EncodeEntry needs its
 * counterpart in Read.
 */
#include "link/recording.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "link/wire.h"

namespace tachlyn::recording {

std::array<std::uint8_t, kHeaderLength> Header() {
  std::array<std::uint8_t, kHeaderLength> header{};
  std::ranges::copy(kMagic, header.begin());
  wire::PutU16(header, 8, kVersion);
  wire::PutU16(header, 10, static_cast<std::uint16_t>(kHeaderLength));
  return header;
}

// The length field is 16 bits wide while the whole datagram is copied, so callers must pass at
// most 65535 bytes; Add cuts to that first. Byte 5 keeps the zero the vector starts with.
std::vector<std::uint8_t> EncodeEntry(const Entry& entry) {
  std::vector<std::uint8_t> bytes(kEntryHeadLength + entry.datagram.size());
  wire::PutU32(bytes, 0, entry.at_ms);
  bytes[4] = static_cast<std::uint8_t>(entry.direction);
  wire::PutU16(bytes, 6, entry.socket);
  wire::PutU16(bytes, 8, entry.other_port);
  wire::PutU16(bytes, 10, static_cast<std::uint16_t>(entry.datagram.size()));
  std::ranges::copy(entry.datagram, bytes.begin() + kEntryHeadLength);
  return bytes;
}

Result<std::vector<Entry>> Read(std::span<const std::uint8_t> file) {
  if (file.size() < kMagic.size() || !std::ranges::equal(file.first(kMagic.size()), kMagic)) {
    return Status::Failed("not a Tachlyn recording (it does not begin with TLNREC)");
  }
  // Tested after the magic, so a short file of another kind is reported as no recording rather
  // than as a cut-off one.
  if (file.size() < kHeaderLength) return Status::Failed("the recording ends inside its header");
  const std::uint16_t version = wire::U16(file, 8);
  if (version == 0 || version > kVersion) {
    return Status::Failed("the recording is of format version " + std::to_string(version) +
                          "; this program reads version " + std::to_string(kVersion));
  }
  const std::size_t header_length = wire::U16(file, 10);
  // Also keeps the walk below from starting past the end of the file. A header with nothing after
  // it gives an empty list, not a failure.
  if (header_length < kHeaderLength || header_length > file.size()) {
    return Status::Failed("the recording's header length " + std::to_string(header_length) +
                          " is not valid");
  }
  std::vector<Entry> entries;
  for (std::size_t at = header_length; at < file.size();) {
    const std::string where =
        "entry " + std::to_string(entries.size() + 1) + " at byte " + std::to_string(at);
    if (file.size() - at < kEntryHeadLength) {
      return Status::Failed("the recording ends inside " + where);
    }
    const std::uint8_t direction = file[at + 4];
    if (direction > static_cast<std::uint8_t>(Direction::Sent)) {
      return Status::Failed(where + " has an unknown direction " + std::to_string(direction));
    }
    const std::size_t length = wire::U16(file, at + 10);
    // Compared by subtraction, which cannot wrap because the entry head is already known to fit.
    if (file.size() - at - kEntryHeadLength < length) {
      return Status::Failed("the recording ends inside the datagram of " + where);
    }
    const auto datagram = file.subspan(at + kEntryHeadLength, length);
    entries.push_back({wire::U32(file, at),
                       static_cast<Direction>(direction),
                       wire::U16(file, at + 6),
                       wire::U16(file, at + 8),
                       {datagram.begin(), datagram.end()}});
    // With a 16-byte header and a first datagram of 92 bytes, the second entry starts at 16 + 12 +
    // 92 = 120.
    at += kEntryHeadLength + length;
  }
  return entries;
}

Result<std::vector<Entry>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Failed(path + ": " + std::strerror(errno));
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  if (in.bad()) return Status::Failed(path + ": could not be read");
  auto read = Read(bytes);
  if (!read.ok()) return Status::Failed(path + ": " + read.error());
  return read;
}

Writer::Writer(std::unique_ptr<std::FILE, Close> file, std::size_t most_bytes)
    : file_(std::move(file)), most_bytes_(most_bytes) {}

Result<Writer> Writer::Open(const std::string& path, std::size_t most_bytes) {
  std::unique_ptr<std::FILE, Close> file(std::fopen(path.c_str(), "wb"));
  if (!file) return Status::Failed(path + ": " + std::strerror(errno));
  const auto header = Header();
  if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size() ||
      std::fflush(file.get()) != 0) {
    return Status::Failed(path + ": " + std::strerror(errno));
  }
  return Writer(std::move(file), most_bytes);
}

Status Writer::Add(Direction direction, std::uint16_t socket, std::uint16_t other_port,
                   std::span<const std::uint8_t> datagram) {
  // After a failed write the file may end in part of an entry; anything appended behind it would
  // be read at the wrong offsets.
  if (!failure_.ok()) return failure_;
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  const std::size_t length = std::min(datagram.size(), std::size_t{0xFFFF});
  const auto kept = datagram.first(length);
  const std::vector<std::uint8_t> bytes = EncodeEntry(
      {static_cast<std::uint32_t>(ms), direction, socket, other_port, {kept.begin(), kept.end()}});
  // The total includes the header: with a limit of 128, a first 92-byte datagram brings it to 16 +
  // 104 = 120, and a second is refused whole. Reaching the limit exactly is allowed.
  if (written_ + bytes.size() > most_bytes_) {
    failure_ = Status::Failed("the recording is full (" + std::to_string(most_bytes_) +
                              " bytes); later datagrams are not recorded");
    return failure_;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() ||
      std::fflush(file_.get()) != 0) {
    failure_ =
        Status::Failed(std::string("the recording could not be written: ") + std::strerror(errno));
    return failure_;
  }
  written_ += bytes.size();
  return Status::Ok();
}

void RecordDatagram(std::optional<Writer>& writer, Direction direction, std::uint16_t socket,
                    std::uint16_t other_port, std::span<const std::uint8_t> datagram) {
  if (!writer) return;
  const Status added = writer->Add(direction, socket, other_port, datagram);
  if (added.ok()) return;
  std::fprintf(stderr, "tachlyn: --record: %s\n", added.error().c_str());
  // Destroys the writer, which closes the file; the emptied optional makes later calls return at
  // once.
  writer.reset();
}

}  // namespace tachlyn::recording
