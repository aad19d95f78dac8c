// The layouts of the InSim packets that carry race information. Each kind has a value struct with
// the fields the program uses, a Decode from the kind's receive record and an Encode to the full
// wire bytes; both read and write the same offsets, so the dashboard and the simulator stand-in
// can never drift apart. Bytes the program does not read are zero in an encoded packet.
//
// Decode takes the receive record of the kind (as long as its read size). A shorter span is read
// as if it were zero-filled to the read size, so no field is ever read past its end.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "link/simulator.h"
#include "link/wire.h"

namespace tachlyn {

// A time on the wire and in the race records: minutes, seconds, hundredths and a byte that
// carries no part of the time. All four bytes zero is NoTime.
struct PackedTime {
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
  std::uint8_t hundredths = 0;
  std::uint8_t spare = 0;

  friend bool operator==(const PackedTime&, const PackedTime&) = default;
};
inline constexpr PackedTime NoTime{};

// A name from the simulator, kept as its raw 24 bytes (Windows-1252, zero-padded or not).
using RawName = std::array<std::uint8_t, 24>;

// A fixed-width text field kept raw; its text is the bytes up to the first zero, or all of them.
template <std::size_t Width>
struct TextField {
  std::array<std::uint8_t, Width> bytes{};

  [[nodiscard]] std::string_view Text() const { return wire::Text(bytes, 0, Width); }
  static TextField From(std::string_view text) {
    TextField field;
    std::copy_n(text.begin(), std::min(text.size(), Width), field.bytes.begin());
    return field;
  }
  friend bool operator==(const TextField&, const TextField&) = default;
};

namespace insim {

// The receive record of a kind, zero-filled past the bytes given.
template <sim::PacketKind Kind>
constexpr std::array<std::uint8_t, sim::Info(Kind).read_size> Record(
    std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, sim::Info(Kind).read_size> record{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  return record;
}

// A zeroed packet of a kind's read size with its id in front.
template <sim::PacketKind Kind>
constexpr std::array<std::uint8_t, sim::Info(Kind).read_size> Blank() {
  std::array<std::uint8_t, sim::Info(Kind).read_size> packet{};
  const std::string_view id = sim::Info(Kind).id;
  std::copy(id.begin(), id.end(), packet.begin());
  return packet;
}

template <sim::PacketKind Kind>
constexpr void PutAck(std::span<std::uint8_t> packet, std::uint16_t ack) {
  static_assert(sim::Info(Kind).ack_offset >= 0);
  wire::PutU16(packet, static_cast<std::size_t>(sim::Info(Kind).ack_offset), ack);
}

template <sim::PacketKind Kind>
constexpr std::uint16_t AckOf(std::span<const std::uint8_t> record) {
  static_assert(sim::Info(Kind).ack_offset >= 0);
  return wire::U16(record, static_cast<std::size_t>(sim::Info(Kind).ack_offset));
}

inline PackedTime Time(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return {bytes[offset], bytes[offset + 1], bytes[offset + 2], bytes[offset + 3]};
}
inline void PutTime(std::span<std::uint8_t> bytes, std::size_t offset, PackedTime time) {
  bytes[offset] = time.minutes;
  bytes[offset + 1] = time.seconds;
  bytes[offset + 2] = time.hundredths;
  bytes[offset + 3] = time.spare;
}

inline RawName Name(std::span<const std::uint8_t> bytes, std::size_t offset) {
  RawName name{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), name.size(), name.begin());
  return name;
}
inline void PutName(std::span<std::uint8_t> bytes, std::size_t offset, const RawName& name) {
  std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace insim

// A raw name from a text (cut at 24 bytes, zero-padded), for building packets.
inline RawName NameOf(std::string_view text) {
  RawName name{};
  std::copy_n(text.begin(), std::min(text.size(), name.size()), name.begin());
  return name;
}

// "NLP": node and lap of every player. The 124 bytes read hold at most 28 entries.
struct NlpEntry {
  std::uint16_t NodeBits = 0;  // bits 0-12 node number, bits 13-15 bits 8-10 of the lap
  std::uint8_t LapLow = 0;     // bits 0-7 of the lap
  std::uint8_t PlayerId = 0;

  friend bool operator==(const NlpEntry&, const NlpEntry&) = default;
};
struct NlpPacket {
  static constexpr std::size_t kMaxEntries = 28;

  std::uint16_t NodeCount = 0;
  std::uint16_t FinishNode = 0;
  std::uint8_t EntryCount = 0;  // as sent; may claim more entries than the record holds
  std::array<NlpEntry, kMaxEntries> Entries{};

  // The entries that count: EntryCount of them, at most the ones the record holds.
  [[nodiscard]] std::span<const NlpEntry> UsedEntries() const {
    return std::span(Entries).first(std::min<std::size_t>(EntryCount, kMaxEntries));
  }

  static NlpPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::NLP>(bytes);
    NlpPacket p;
    p.NodeCount = wire::U16(r, 4);
    p.FinishNode = wire::U16(r, 6);
    p.EntryCount = r[8];
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
      const std::size_t at = 12 + 4 * i;
      p.Entries[i] = {wire::U16(r, at), r[at + 2], r[at + 3]};
    }
    return p;
  }
  [[nodiscard]] std::array<std::uint8_t, 124> Encode() const {
    auto out = insim::Blank<sim::PacketKind::NLP>();
    wire::PutU16(out, 4, NodeCount);
    wire::PutU16(out, 6, FinishNode);
    out[8] = EntryCount;
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
      const std::size_t at = 12 + 4 * i;
      wire::PutU16(out, at, Entries[i].NodeBits);
      out[at + 2] = Entries[i].LapLow;
      out[at + 3] = Entries[i].PlayerId;
    }
    return out;
  }
  friend bool operator==(const NlpPacket&, const NlpPacket&) = default;
};

// "VER": the simulator's version.
struct VerPacket {
  TextField<8> Version;
  TextField<6> Product;

  static VerPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::VER>(bytes);
    VerPacket p;
    std::copy_n(r.begin() + 4, 8, p.Version.bytes.begin());
    std::copy_n(r.begin() + 12, 6, p.Product.bytes.begin());
    return p;
  }
  [[nodiscard]] std::array<std::uint8_t, 28> Encode() const {
    auto out = insim::Blank<sim::PacketKind::VER>();
    std::copy(Version.bytes.begin(), Version.bytes.end(), out.begin() + 4);
    std::copy(Product.bytes.begin(), Product.bytes.end(), out.begin() + 12);
    return out;
  }
  friend bool operator==(const VerPacket&, const VerPacket&) = default;
};

// "STA": the simulator's state.
struct StaPacket {
  static constexpr std::uint16_t kInSession = 0x0001;

  std::uint16_t StateFlags = 0;
  std::uint8_t ViewedPlayer = 0;  // a PlayerIndex
  std::uint8_t PlayerTotal = 0;
  std::uint8_t ResultTotal = 0;
  std::uint8_t RaceMode = 0;  // 2: qualifying
  TextField<6> Track;
  std::uint8_t Weather = 0;
  std::uint8_t Wind = 0;

  [[nodiscard]] bool InSession() const { return (StateFlags & kInSession) != 0; }

  static StaPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::STA>(bytes);
    StaPacket p;
    p.StateFlags = wire::U16(r, 8);
    p.ViewedPlayer = r[11];
    p.PlayerTotal = r[12];
    p.ResultTotal = r[14];
    p.RaceMode = r[15];
    std::copy_n(r.begin() + 20, 6, p.Track.bytes.begin());
    p.Weather = r[26];
    p.Wind = r[27];
    return p;
  }
  [[nodiscard]] std::array<std::uint8_t, 28> Encode() const {
    auto out = insim::Blank<sim::PacketKind::STA>();
    wire::PutU16(out, 8, StateFlags);
    out[11] = ViewedPlayer;
    out[12] = PlayerTotal;
    out[14] = ResultTotal;
    out[15] = RaceMode;
    std::copy(Track.bytes.begin(), Track.bytes.end(), out.begin() + 20);
    out[26] = Weather;
    out[27] = Wind;
    return out;
  }
  friend bool operator==(const StaPacket&, const StaPacket&) = default;
};

// "RST": a restart; clears the race tables.
struct RstPacket {
  std::uint16_t Ack = 0;

  static RstPacket Decode(std::span<const std::uint8_t> bytes) {
    return {insim::AckOf<sim::PacketKind::RST>(insim::Record<sim::PacketKind::RST>(bytes))};
  }
  [[nodiscard]] std::array<std::uint8_t, 18> Encode() const {
    auto out = insim::Blank<sim::PacketKind::RST>();
    insim::PutAck<sim::PacketKind::RST>(out, Ack);
    return out;
  }
  friend bool operator==(const RstPacket&, const RstPacket&) = default;
};

// "CNL": a connection leaves; its driver is found by user name.
struct CnlPacket {
  RawName UserName{};
  std::uint16_t Ack = 0;

  static CnlPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::CNL>(bytes);
    return {insim::Name(r, 4), insim::AckOf<sim::PacketKind::CNL>(r)};
  }
  [[nodiscard]] std::array<std::uint8_t, 56> Encode() const {
    auto out = insim::Blank<sim::PacketKind::CNL>();
    insim::PutName(out, 4, UserName);
    insim::PutAck<sim::PacketKind::CNL>(out, Ack);
    return out;
  }
  friend bool operator==(const CnlPacket&, const CnlPacket&) = default;
};

// "NPL": a driver joins.
struct NplPacket {
  RawName UserName{};
  RawName PlayerName{};  // may hold "^" colour codes
  std::uint8_t PlayerId = 0;
  std::uint8_t PlayerIndex = 0;
  std::uint16_t Ack = 0;

  static NplPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::NPL>(bytes);
    return {insim::Name(r, 4), insim::Name(r, 28), r[95], r[96],
            insim::AckOf<sim::PacketKind::NPL>(r)};
  }
  [[nodiscard]] std::array<std::uint8_t, 100> Encode() const {
    auto out = insim::Blank<sim::PacketKind::NPL>();
    insim::PutName(out, 4, UserName);
    insim::PutName(out, 28, PlayerName);
    out[95] = PlayerId;
    out[96] = PlayerIndex;
    insim::PutAck<sim::PacketKind::NPL>(out, Ack);
    return out;
  }
  friend bool operator==(const NplPacket&, const NplPacket&) = default;
};

// "PLP" (a driver's run is reset) and "PLL" (a driver leaves): the same layout, told apart by
// the id alone.
template <sim::PacketKind Kind>
struct PlayerIndexPacket {
  static_assert(Kind == sim::PacketKind::PLP || Kind == sim::PacketKind::PLL);

  std::uint8_t PlayerIndex = 0;
  std::uint16_t Ack = 0;

  static PlayerIndexPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<Kind>(bytes);
    return {r[56], insim::AckOf<Kind>(r)};
  }
  [[nodiscard]] std::array<std::uint8_t, 60> Encode() const {
    auto out = insim::Blank<Kind>();
    out[56] = PlayerIndex;
    insim::PutAck<Kind>(out, Ack);
    return out;
  }
  friend bool operator==(const PlayerIndexPacket&, const PlayerIndexPacket&) = default;
};
using PlpPacket = PlayerIndexPacket<sim::PacketKind::PLP>;
using PllPacket = PlayerIndexPacket<sim::PacketKind::PLL>;

// "LAP": a driver completes a lap.
struct LapPacket {
  PackedTime LapTime;
  std::uint8_t PlayerIndex = 0;
  std::uint16_t Ack = 0;

  static LapPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::LAP>(bytes);
    return {insim::Time(r, 84), r[88], insim::AckOf<sim::PacketKind::LAP>(r)};
  }
  [[nodiscard]] std::array<std::uint8_t, 92> Encode() const {
    auto out = insim::Blank<sim::PacketKind::LAP>();
    insim::PutTime(out, 84, LapTime);
    out[88] = PlayerIndex;
    insim::PutAck<sim::PacketKind::LAP>(out, Ack);
    return out;
  }
  friend bool operator==(const LapPacket&, const LapPacket&) = default;
};

// "SP1", "SP2", "SP3": a driver passes split 1, 2 or 3. One record serves all three; the split
// number is the id's last character.
struct SplitPacket {
  std::uint8_t Split = 1;  // 1, 2 or 3
  PackedTime SplitTime;    // from the start of the lap
  std::uint8_t PlayerIndex = 0;
  std::uint16_t Ack = 0;

  static SplitPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::SP1>(bytes);
    const std::uint8_t digit = r[2];
    const std::uint8_t split = digit >= '1' && digit <= '3' ? digit - '0' : 1;
    return {split, insim::Time(r, 4), r[8], insim::AckOf<sim::PacketKind::SP1>(r)};
  }
  [[nodiscard]] std::array<std::uint8_t, 12> Encode() const {
    auto out = insim::Blank<sim::PacketKind::SP1>();
    out[2] = static_cast<std::uint8_t>('0' + std::clamp<int>(Split, 1, 3));
    insim::PutTime(out, 4, SplitTime);
    out[8] = PlayerIndex;
    insim::PutAck<sim::PacketKind::SP1>(out, Ack);
    return out;
  }
  friend bool operator==(const SplitPacket&, const SplitPacket&) = default;
};

// "RES": one row of the results.
struct ResPacket {
  RawName UserName{};
  RawName PlayerName{};
  std::uint16_t Laps = 0;
  std::uint8_t PlayerId = 0;
  PackedTime ResultTime;
  std::uint8_t ResultIndex = 0;  // 0: first place
  std::uint16_t Ack = 0;

  static ResPacket Decode(std::span<const std::uint8_t> bytes) {
    const auto r = insim::Record<sim::PacketKind::RES>(bytes);
    return {insim::Name(r, 4),
            insim::Name(r, 28),
            wire::U16(r, 88),
            r[95],
            insim::Time(r, 100),
            r[104],
            insim::AckOf<sim::PacketKind::RES>(r)};
  }
  [[nodiscard]] std::array<std::uint8_t, 108> Encode() const {
    auto out = insim::Blank<sim::PacketKind::RES>();
    insim::PutName(out, 4, UserName);
    insim::PutName(out, 28, PlayerName);
    wire::PutU16(out, 88, Laps);
    out[95] = PlayerId;
    insim::PutTime(out, 100, ResultTime);
    out[104] = ResultIndex;
    insim::PutAck<sim::PacketKind::RES>(out, Ack);
    return out;
  }
  friend bool operator==(const ResPacket&, const ResPacket&) = default;
};

}  // namespace tachlyn
