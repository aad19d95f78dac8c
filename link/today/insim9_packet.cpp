/*
 * Accepts a datagram only when its header and its length agree. ParsePacket checks the Size byte
 * first, then asks HasLengthOfItsType, which works out the length from byte 3 for counted types
 * and looks the fixed ones up in kFixedLengths. A type found in neither place is refused.
 */
#include "link/today/insim9_packet.h"

#include <algorithm>
#include <array>

namespace tachlyn::today {
namespace {

struct FixedLength {
  std::uint8_t type;
  std::size_t length;
};

constexpr std::array<FixedLength, 17> kFixedLengths = {{
    {isp::kVer, length::kVer},
    {isp::kTiny, length::kTiny},
    {isp::kSmall, length::kSmall},
    {isp::kSta, length::kSta},
    {isp::kRst, length::kRst},
    {isp::kNcn, length::kNcn},
    {isp::kCnl, length::kCnl},
    {isp::kCpr, length::kCpr},
    {isp::kNpl, length::kNpl},
    {isp::kPlp, length::kPlp},
    {isp::kPll, length::kPll},
    {isp::kLap, length::kLap},
    {isp::kSpx, length::kSpx},
    {isp::kRes, length::kRes},
    {isp::kToc, length::kToc},
    {isp::kPla, length::kPla},
    {isp::kCrs, length::kCrs},
}};

// Whether a packet of this type, with this header, is this long.
bool HasLengthOfItsType(std::uint8_t type, std::uint8_t data, std::size_t length) {
  // The count is bounded first, so one above kMaxEntries fails whatever the length.
  if (type == isp::kNlp) return data <= nlp::kMaxEntries && length == nlp::LengthFor(data);
  if (type == isp::kMci) return data <= mci::kMaxEntries && length == mci::LengthFor(data);
  if (type == isp::kReo) {
    // Each PLID takes one byte, so the count must fit after kPlids.
    return (length == length::kReo9 || length == length::kReo10) && data <= length - reo::kPlids;
  }
  const auto* entry = std::find_if(kFixedLengths.begin(), kFixedLengths.end(),
                                   [type](const FixedLength& f) { return f.type == type; });
  return entry != kFixedLengths.end() && entry->length == length;
}

}  // namespace

std::optional<Packet> ParsePacket(std::span<const std::uint8_t> datagram) {
  // Must come first: the header reads below need these bytes.
  if (datagram.size() < length::kTiny) return std::nullopt;
  if (datagram[header::kSize] * kSizeUnit != datagram.size()) return std::nullopt;
  const std::uint8_t type = datagram[header::kType];
  if (!HasLengthOfItsType(type, datagram[header::kData], datagram.size())) return std::nullopt;
  // The Packet views the datagram without copying it, so the buffer must outlive it.
  return Packet{type, datagram};
}

}  // namespace tachlyn::today
