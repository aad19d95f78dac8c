/*
 * Builds today's gauge record from the same scripted frame as the old one. EncodeGauge lets the
 * old encoder write the shared fields and then overwrites those that differ, taking the flags from
 * FlagsOf and the lamps from DashLights and ShowLightsOf.
 */
#include "sim/today_gauge.h"

#include <algorithm>
#include <array>
#include <utility>

#include "link/outgauge_record.h"
#include "link/simulator.h"
#include "link/wire.h"
#include "sim/today_wire.h"

namespace tachlyn::standin::today {
namespace {

// The scripted lamps, in the bits of the old Flags, and where today's record shows them. The
// old red line lamp has no counterpart: today's simulator sends only the engine speed.
constexpr std::array<std::pair<std::uint16_t, std::uint32_t>, 7> kLamps = {{
    {sim::flags::kShiftLight, layout::dl::kShift},
    {sim::flags::kHeadlights, layout::dl::kFullBeam},
    {sim::flags::kHandbrake, layout::dl::kHandbrake},
    {sim::flags::kPitLimiter, layout::dl::kPitSpeed},
    {sim::flags::kTractionControl, layout::dl::kTc},
    {sim::flags::kIndicatorLeft, layout::dl::kSignalL},
    {sim::flags::kIndicatorRight, layout::dl::kSignalR},
}};

// EncodeGauge copies the old record whole into today's, which works only while both have the same
// length.
static_assert(layout::gauge::kLength == sim::kGaugeRecordSize);
constexpr std::uint8_t kNeutralGear = 1;
constexpr std::string_view kTurboCar = "FXR";

}  // namespace

std::uint32_t ShowLightsOf(const GaugeFrame& frame) {
  std::uint32_t lit = frame.gear == kNeutralGear ? layout::dl::kNeutral : 0;
  for (const auto& [old_flag, lamp] : kLamps) {
    if ((frame.flags & old_flag) != 0) lit |= lamp;
  }
  return lit;
}

std::uint32_t DashLights() {
  // The oil and battery lamps are declared as present, but ShowLightsOf never lights them.
  std::uint32_t present = layout::dl::kNeutral | layout::dl::kOilWarn | layout::dl::kBattery;
  for (const auto& [old_flag, lamp] : kLamps)
    present |= lamp;
  return present;
}

std::uint16_t FlagsOf(const GaugeFrame& frame) {
  // Keeps just the two unit bits of the old flags; the lamp bits are dropped, as ShowLightsOf
  // carries them.
  auto flags = static_cast<std::uint16_t>(frame.flags & (sim::flags::kKmh | sim::flags::kBar));
  if (frame.car == kTurboCar) flags |= layout::og::kTurbo;
  if (frame.shift_key) flags |= layout::og::kShiftKey;
  if (frame.ctrl_key) flags |= layout::og::kCtrlKey;
  return flags;
}

Datagram EncodeGauge(const GaugeFrame& frame, std::uint32_t time, std::uint8_t player_id,
                     std::optional<std::int32_t> id) {
  // Every field the old record has lies where it lay there.
  GaugeFields fields = frame.Fields(time);
  // Has to be replaced before encoding, as the encoder writes the flags into the shared part.
  fields.flags = FlagsOf(frame);
  const auto shared = EncodeGaugeRecord(fields);
  Datagram out(id ? layout::gauge::kLengthWithId : layout::gauge::kLength);
  // The copy comes first, since it would undo the fields written below.
  std::copy(shared.begin(), shared.end(), out.begin());
  out[11] = player_id;
  wire::PutF32(out, 24, frame.engine_temp);
  wire::PutF32(out, 32, frame.oil_pressure);
  wire::PutF32(out, 36, frame.oil_temp);
  wire::PutU32(out, 40, DashLights());
  wire::PutU32(out, 44, ShowLightsOf(frame));
  // Follows the shared record as four more bytes. The test is for an ID being set, not for its
  // value, so an ID of 0 is sent too.
  if (id) wire::PutU32(out, layout::gauge::kLength, static_cast<std::uint32_t>(*id));
  return out;
}

}  // namespace tachlyn::standin::today
