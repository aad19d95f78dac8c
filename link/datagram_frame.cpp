#include "link/datagram_frame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "link/today/gauge_lamps.h"

namespace tachlyn {
namespace {

constexpr std::size_t BufferIndex(sim::PacketKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  const auto sp1 = static_cast<std::size_t>(sim::PacketKind::SP1);
  const auto sp3 = static_cast<std::size_t>(sim::PacketKind::SP3);
  if (index <= sp1) return index;
  return index <= sp3 ? sp1 : index - 2;
}

// The id text: the first four bytes up to the first zero byte (missing bytes count as zero).
std::string_view IdText(std::span<const std::uint8_t> datagram) {
  const auto head = datagram.first(std::min<std::size_t>(datagram.size(), 4));
  const auto end = std::find(head.begin(), head.end(), std::uint8_t{0});
  return {reinterpret_cast<const char*>(head.data()), static_cast<std::size_t>(end - head.begin())};
}

// An id of up to four bytes as one number, so that finding it takes integer comparisons only.
constexpr std::uint32_t PackedId(std::string_view id) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < id.size(); ++i) {
    packed |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[i])) << (8 * i);
  }
  return packed;
}

// Ids have no zero byte and no more than four, so equal numbers mean equal ids.
constexpr bool IdsPackUniquely() {
  return std::all_of(sim::kPackets.begin(), sim::kPackets.end(), [](const sim::PacketInfo& p) {
    return p.id.size() <= 4 && p.id.find('\0') == std::string_view::npos;
  });
}
static_assert(IdsPackUniquely());

constexpr std::array<std::uint32_t, sim::kPackets.size()> kPackedIds = [] {
  std::array<std::uint32_t, sim::kPackets.size()> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i)
    ids[i] = PackedId(sim::kPackets[i].id);
  return ids;
}();

// Whether a packet of this kind can be exactly as long as a gauge record on the wire. A "LAP"
// always is. An "NLP" is a 12-byte head and 4 bytes for each player, so with 20 players it is too.
// Every other packet has a fixed length of its own.
constexpr bool CanHaveRecordSize(const sim::PacketInfo& packet) {
  constexpr std::size_t kNlpHead = 12;
  constexpr std::size_t kNlpEntry = 4;
  if (packet.kind == sim::PacketKind::NLP) {
    return (sim::kGaugeRecordSize - kNlpHead) % kNlpEntry == 0;
  }
  return packet.read_size == sim::kGaugeRecordSize;
}

}  // namespace

std::span<std::uint8_t> DatagramFrame::BufferOf(sim::PacketKind kind) {
  return std::span(buffers_[BufferIndex(kind)]).first(sim::Info(kind).read_size);
}

std::span<const std::uint8_t> DatagramFrame::Buffer(sim::PacketKind kind) const {
  return std::span(buffers_[BufferIndex(kind)]).first(sim::Info(kind).read_size);
}

// The InSim packet that a datagram is, or none. The ids differ, so at most one matches.
const sim::PacketInfo* DatagramFrame::InsimPacketOf(std::span<const std::uint8_t> datagram,
                                                    DatagramSource source) {
  if (source == DatagramSource::OtherPort) return nullptr;
  // A nonzero fourth byte rules out an InSim packet. A gauge record is still possible: its
  // fourth byte is the high byte of a time past 4 h 40 min, and such records must not freeze
  // the display.
  if (datagram.size() >= 4 && datagram[3] != 0) return nullptr;
  const std::uint32_t id = PackedId(IdText(datagram));
  const auto match = std::find(kPackedIds.begin(), kPackedIds.end(), id);
  if (match == kPackedIds.end()) return nullptr;
  const sim::PacketInfo& packet =
      sim::kPackets[static_cast<std::size_t>(match - kPackedIds.begin())];
  // A gauge record whose time stamp spells an id and a zero byte (53 min 51 s to 1 h 32 min 6 s)
  // looks like that packet. Where the simulator's InSim socket may send gauge records too, the
  // length settles it whenever no packet of that id can be as long.
  if (source == DatagramSource::InsimPort && datagram.size() == sim::kGaugeRecordSize &&
      !CanHaveRecordSize(packet)) {
    return nullptr;
  }
  return &packet;
}

void DatagramFrame::IdUDPServer1UDPRead(std::span<const std::uint8_t> datagram,
                                        DatagramSource source) {
  // A datagram whose handling ends early (a gauge record that no display step could show) is
  // dropped there, silently: the next one is handled normally.
  static_cast<void>(Read(datagram, source));
}

Status DatagramFrame::Read(std::span<const std::uint8_t> datagram, DatagramSource source) {
  if (protocol_ == WireProtocol::Today) return ReadToday(datagram, source);
  if (protocol_) return ReadOld(datagram, source);
  if (today::TodayIntake::IsOpeningAnswer(datagram, source)) return ReadToday(datagram, source);
  if (InsimPacketOf(datagram, source) == nullptr && today::TodayIntake::IsTodaysOnly(datagram)) {
    // Before the protocol is settled, a record that only today's simulator sends is read as
    // today's: the Ctrl key is not the old full-beam lamp, and a record with an ID is shown.
    return ReadTodaysGaugeRecord(datagram, source);
  }
  return ReadOld(datagram, source);
}

Status DatagramFrame::ReadOld(std::span<const std::uint8_t> datagram, DatagramSource source) {
  bool handled = false;
  std::uint16_t ack = 0;
  std::size_t position = 0;
  if (const sim::PacketInfo* packet = InsimPacketOf(datagram, source)) {
    const auto buffer = BufferOf(packet->kind);
    position = std::min(datagram.size(), packet->read_size);
    std::copy_n(datagram.begin(), position, buffer.begin());
    consumer_.InsimPacketArrived(WireProtocol::Old);
    if (const auto decoded = DecodeOldRacePacket(packet->kind, buffer))
      consumer_.ConsumeOldPacket(*decoded);
    if (packet->handled) {
      handled = true;
      ack = packet->ack_offset < 0
                ? 0
                : wire::U16(buffer, static_cast<std::size_t>(packet->ack_offset));
    }
  }
  if (datagram.size() == sim::kGaugeRecordSize) {
    // A record refused by the display steps ends the handling before the acknowledgement.
    if (Status shown = ReadGaugeRecord(datagram.subspan(position)); !shown.ok()) return shown;
  }
  if (handled && ack != 0) consumer_.SendAck(ack);
  return Status::Ok();
}

Status DatagramFrame::ReadToday(std::span<const std::uint8_t> datagram, DatagramSource source) {
  if (const auto packet = today::TodayIntake::InsimPacketOf(datagram, source)) {
    consumer_.InsimPacketArrived(WireProtocol::Today);
    today::TodayIntake::Consume(*packet, consumer_);
    return Status::Ok();
  }
  return ReadTodaysGaugeRecord(datagram, source);
}

Status DatagramFrame::ReadTodaysGaugeRecord(std::span<const std::uint8_t> datagram,
                                            DatagramSource source) {
  if (!today::TodayIntake::IsGaugeRecord(datagram, source)) return Status::Ok();
  // The ID of a 96-byte record is not read: the buffer's last four bytes stay zero.
  std::copy_n(datagram.begin(), sim::kGaugeRecordSize, record_.bytes.begin());
  wire::PutU16(record_.bytes, today::gauge::kFlags,
               today::OldFlagsOf(wire::U16(datagram, today::gauge::kFlags),
                                 wire::U32(datagram, today::gauge::kShowLights)));
  record_.today = today::TodaysCarOf(datagram);
  return ApplyTimeFilter();
}

Status DatagramFrame::ReadGaugeRecord(std::span<const std::uint8_t> rest) {
  std::copy_n(rest.begin(), std::min(rest.size(), OutGaugeRecord::kBufferSize),
              record_.bytes.begin());
  record_.today.reset();
  return ApplyTimeFilter();
}

Status DatagramFrame::ApplyTimeFilter() {
  const bool accepted = record_.Time() > LastTime;
  if (accepted) {
    StaleCount = 0;
    LastTime = record_.Time();
  } else if (StaleCount < std::numeric_limits<std::int32_t>::max()) {
    ++StaleCount;
  }
  // After a restart of the simulator's clock, the seventh record is shown again.
  if (StaleCount > 5) LastTime = 0;
  return accepted ? consumer_.ShowGaugeRecord(record_) : Status::Ok();
}

}  // namespace tachlyn
