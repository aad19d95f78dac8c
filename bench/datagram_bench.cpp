// The datagram path of the core: gauge records (the worst case, in which every field changes,
// and the stand-in's drive), in the old protocol and in today's, and a race packet mix in each
// protocol through IdUDPServer1UDPRead into a view that does nothing, with heap allocations
// counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include "bench/bench_core.h"
#include "bench/gauge_drive.h"
#include "link/insim_packets.h"
#include "link/outgauge_record.h"
#include "link/today/gauge_lamps.h"
#include "link/today/insim9_layouts.h"
#include "link/wire.h"
#include "race/race_engineer.h"

namespace {

// Counts allocations on all threads and is never set back: a benchmark takes the difference
// between two readings.
std::atomic<long> g_allocations{0};

}  // namespace

// Replaces the global operator new for the whole program, and the default array form calls it too.
// A request for zero bytes asks for one, because malloc(0) may return null, which would be taken
// here for a lack of memory.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Both forms must be replaced along with operator new: memory from malloc has to go back through
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }

namespace tachlyn {
namespace {

using Bench = BenchCore<RecordingLink>;

// Feeds the records to the App in turn, over and over. The protocol is put in the settings before
// the menu click, so the click and every record after it find the chosen one.
void BM_GaugeRecords(benchmark::State& state, const std::vector<GaugeRecordBytes>& records,
                     InsimProtocol protocol = InsimProtocol::Old) {
  Bench bench;
  bench.app.context().state.settings.Protocol = protocol;
  bench.app.OnMenuClick(MenuItem::StartconnectiontoLFS1);
  std::size_t i = 0;
  // Run once through every record so that warm-up costs stay out of the count.
  for (const auto& r : records)
    bench.app.IdUDPServer1UDPRead(r);
  bench.app.context().state.settings.InsimPort = 61000;
  const long allocations_before = g_allocations.load();
  std::uint32_t time = kSessionTimeMs;
  for (auto _ : state) {
    // A copy, because the list is const and its records come round again. It is a fixed array, so
    // copying it adds nothing to the allocation count. The new time stamp in the first four bytes
    // keeps rising when the list starts over: 600001, 600002 and so on.
    auto record = records[i++ % records.size()];
    wire::PutU32(record, 0, ++time);
    bench.app.IdUDPServer1UDPRead(record);
  }
  state.SetItemsProcessed(state.iterations());
  // The right side of an assignment is evaluated first, so the entry that this line adds to the
  // counters is not in the count. The casts keep fractions: one allocation in four datagrams shows
  // as 0.25.
  state.counters["allocs_per_datagram"] =
      static_cast<double>(g_allocations.load() - allocations_before) /
      static_cast<double>(state.iterations());
}
// The records are an argument, built before the function body runs, so their allocations fall
// before the first reading of the counter.
BENCHMARK_CAPTURE(BM_GaugeRecords, every_field_changing, GaugeRecords());
BENCHMARK_CAPTURE(BM_GaugeRecords, standin_drive, StandinDriveRecords());

// The same records as today's simulator sends them: the lamps in ShowLights, the Flags word
// holding the units and the Shift key held down.
std::vector<GaugeRecordBytes> AsToday(std::vector<GaugeRecordBytes> records) {
  for (auto& r : records) {
    // Read before the word is overwritten below: both the lamps and the units come from the old
    // one.
    const std::uint16_t old = wire::U16(r, today::gauge::kFlags);
    std::uint32_t show_lights = 0;
    // Each lamp moves from its old bit to its bit in ShowLights. Low beam is left out, so it stays
    // dark even where the old record has its lamp lit.
    for (const today::LampBit& lamp : today::kLampBits) {
      if ((old & lamp.old) != 0 && lamp.today != today::dl::kLowBeam) show_lights |= lamp.today;
    }
    wire::PutU16(r, today::gauge::kFlags,
                 static_cast<std::uint16_t>((old & (today::og::kKm | today::og::kBar)) |
                                            today::og::kShiftKey));
    wire::PutU32(r, today::gauge::kShowLights, show_lights);
  }
  return records;
}
BENCHMARK_CAPTURE(BM_GaugeRecords, today_every_field_changing, AsToday(GaugeRecords()),
                  InsimProtocol::Today);
BENCHMARK_CAPTURE(BM_GaugeRecords, today_standin_drive, AsToday(StandinDriveRecords()),
                  InsimProtocol::Today);

// A race of 20 drivers: per round every driver passes the three splits and the line, an NLP
// packet with all 20 entries follows each split round (each one redraws the standings), and
// results arrive. The Acks are 0, so nothing is sent back.
std::vector<std::vector<std::uint8_t>> RacePackets() {
  constexpr std::uint8_t kDrivers = 20;
  // Copies an encoded packet into a vector, so that packets of different types and lengths fit in
  // one list.
  const auto bytes = [](const auto& packet) {
    const auto encoded = packet.Encode();
    return std::vector<std::uint8_t>(encoded.begin(), encoded.end());
  };
  std::vector<std::vector<std::uint8_t>> packets;
  const auto positions = [&](std::uint16_t lap, int round) {
    NlpPacket nlp;
    nlp.NodeCount = 400;
    nlp.FinishNode = 300;
    nlp.EntryCount = kDrivers;
    for (std::uint8_t i = 0; i < kDrivers; ++i) {
      // The 390 keeps the sum positive, as 7 * i reaches 133. On lap 1, round 2, driver 3 is at
      // 200 + 390 - 21 + 39 = 608, which wraps to node 208. Before the wrap, each driver is 6
      // nodes ahead of the one before on lap 1, 19 ahead on lap 2 and 7 behind on lap 3, so the
      // order changes.
      const auto node =
          static_cast<std::uint16_t>((round * 100 + 390 - 7 * i + 13 * (lap % 3) * i) % 400);
      nlp.Entries[i] = {node, static_cast<std::uint8_t>(lap), static_cast<std::uint8_t>(100 + i)};
    }
    packets.push_back(bytes(nlp));
  };
  // Each lap gives three rounds of 20 splits and one NLP, then 20 laps, 20 results and one more
  // NLP: 104 packets, 312 for the race.
  for (std::uint16_t lap = 1; lap <= 3; ++lap) {
    for (std::uint8_t split = 1; split <= 3; ++split) {
      for (std::uint8_t i = 0; i < kDrivers; ++i) {
        // Drivers seven apart share the second value and differ only in the third: on lap 2, split
        // 1, drivers 1 and 8 both have 21, with 23 and 30 after it.
        const PackedTime time{0, static_cast<std::uint8_t>(20 * split + i % 7),
                              static_cast<std::uint8_t>(lap * 11 + i), 0};
        packets.push_back(bytes(SplitPacket{split, time, i, 0}));
      }
      positions(lap, split);
    }
    for (std::uint8_t i = 0; i < kDrivers; ++i) {
      const PackedTime time{1, static_cast<std::uint8_t>(20 + i),
                            static_cast<std::uint8_t>(lap * 7), 0};
      packets.push_back(bytes(LapPacket{time, i, 0}));
      // As 7 and 20 have no common factor, (i * 7 + lap) % 20 gives each driver a different number
      // from 0 to 19, and each lap shifts them all by one. On lap 1, driver 0 gets 1 and driver 3
      // gets 22 % 20 = 2.
      packets.push_back(bytes(ResPacket{NameOf("driver"), NameOf("^1Driver"), lap,
                                        static_cast<std::uint8_t>(100 + i), time,
                                        static_cast<std::uint8_t>((i * 7 + lap) % kDrivers), 0}));
    }
    positions(lap, 0);
  }
  return packets;
}

// The packets in turn, once through as a warm-up, then counted, with the allocations.
void RunPackets(benchmark::State& state, Bench& bench,
                const std::vector<std::vector<std::uint8_t>>& packets) {
  // One whole pass, so every kind of packet has been handled before the count starts. The counted
  // loop then begins again at the first packet, in the same App, and a run that stops within a
  // pass weighs the early packets more.
  for (const auto& p : packets)
    bench.app.IdUDPServer1UDPRead(p);  // warm-up
  const long allocations_before = g_allocations.load();
  std::size_t i = 0;
  for (auto _ : state)
    bench.app.IdUDPServer1UDPRead(packets[i++ % packets.size()]);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_datagram"] =
      static_cast<double>(g_allocations.load() - allocations_before) /
      static_cast<double>(state.iterations());
}

// The session state and the 20 drivers go in before the race packets, which name the drivers by
// the same numbers, 100 to 119 and 0 to 19. All of this happens before RunPackets takes its first
// reading, so it is not counted.
void BM_RacePacketMix(benchmark::State& state) {
  Bench bench;
  bench.app.FormCreate();
  StaPacket sta;
  sta.StateFlags = StaPacket::kInSession;
  sta.ViewedPlayer = 12;
  sta.ResultTotal = 20;
  sta.Track = TextField<6>::From("BL1");
  bench.app.IdUDPServer1UDPRead(sta.Encode());
  for (std::uint8_t i = 0; i < 20; ++i) {
    const NplPacket npl{NameOf("driver"), NameOf("^1Driver ^7Name"),
                        static_cast<std::uint8_t>(100 + i), i, 0};
    bench.app.IdUDPServer1UDPRead(npl.Encode());
  }
  RunPackets(state, bench, RacePackets());
}
BENCHMARK(BM_RacePacketMix);

// The same race in today's protocol: 20 players by PLID, their splits and laps with elapsed
// times, an IS_NLP with every player's position after each split round, and results.
using TodayBytes = std::vector<std::uint8_t>;
// A packet with its header filled in and all other bytes zero, so callers write only the fields
// they need. The size byte counts units of kSizeUnit: `length` must be a multiple of it, and the
// quotient must fit in a byte.
TodayBytes TodayPacket(std::uint8_t type, std::size_t length, std::uint8_t data) {
  TodayBytes bytes(length);
  bytes[today::header::kSize] = static_cast<std::uint8_t>(length / today::kSizeUnit);
  bytes[today::header::kType] = type;
  bytes[today::header::kData] = data;
  return bytes;
}

std::vector<TodayBytes> TodayRacePackets() {
  namespace t = today;
  constexpr std::uint8_t kDrivers = 20;
  std::vector<TodayBytes> packets;
  const auto positions = [&](std::uint16_t lap, int round) {
    // The data byte holds the number of entries here; in the split, lap and result packets below
    // it holds the PLID.
    TodayBytes nlp = TodayPacket(t::isp::kNlp, t::nlp::LengthFor(kDrivers), kDrivers);
    for (std::uint8_t i = 0; i < kDrivers; ++i) {
      // A window into `nlp`, not a copy: what is written through it lands in the packet.
      const auto entry = std::span(nlp).subspan(t::nlp::kEntries + i * t::nlp::kEntrySize);
      wire::PutU16(
          entry, t::nlp::kNode,
          static_cast<std::uint16_t>((round * 100 + 390 - 7 * i + 13 * (lap % 3) * i) % 400));
      wire::PutU16(entry, t::nlp::kLap, lap);
      entry[t::nlp::kPlid] = static_cast<std::uint8_t>(100 + i);
      // Every place from 1 to 20 occurs once per packet. In round 0, driver 3 gets 21 % 20 + 1 =
      // 2. The result number further down uses the same pattern but starts at 0.
      entry[t::nlp::kPosition] = static_cast<std::uint8_t>((i * 7 + round) % kDrivers + 1);
    }
    packets.push_back(nlp);
  };
  for (std::uint16_t lap = 1; lap <= 3; ++lap) {
    // Elapsed times build on a fixed 80 s per lap, the same for all drivers. On lap 2, split 1,
    // driver 0 has a split time of 20000 + 220 = 20220 ms and 100220 ms elapsed.
    const std::uint32_t lap_start = (lap - 1) * 80000U;
    for (std::uint8_t split = 1; split <= 3; ++split) {
      for (std::uint8_t i = 0; i < kDrivers; ++i) {
        const std::uint32_t time = 20000U * split + 1000U * (i % 7) + 10U * (lap * 11 + i);
        TodayBytes spx =
            TodayPacket(t::isp::kSpx, t::length::kSpx, static_cast<std::uint8_t>(100 + i));
        wire::PutU32(spx, t::spx::kSTime, time);
        wire::PutU32(spx, t::spx::kETime, lap_start + time);
        spx[t::spx::kSplit] = split;
        packets.push_back(spx);
      }
      positions(lap, split);
    }
    for (std::uint8_t i = 0; i < kDrivers; ++i) {
      const std::uint32_t time = 60000U + 1000U * (20 + i) + 70U * lap;
      const auto plid = static_cast<std::uint8_t>(100 + i);
      TodayBytes lap_packet = TodayPacket(t::isp::kLap, t::length::kLap, plid);
      wire::PutU32(lap_packet, t::lap::kLTime, time);
      wire::PutU32(lap_packet, t::lap::kETime, lap_start + time);
      wire::PutU16(lap_packet, t::lap::kLapsDone, lap);
      packets.push_back(lap_packet);
      TodayBytes res = TodayPacket(t::isp::kRes, t::length::kRes, plid);
      wire::PutText(res, t::res::kUName, t::width::kName, "driver");
      wire::PutText(res, t::res::kPName, t::width::kName, "^1Driver");
      wire::PutU32(res, t::res::kTTime, lap_start + time);
      wire::PutU16(res, t::res::kLapsDone, lap);
      res[t::res::kResultNum] = static_cast<std::uint8_t>((i * 7 + lap) % kDrivers);
      packets.push_back(res);
    }
    positions(lap, 0);
  }
  return packets;
}

void BM_TodayRacePacketMix(benchmark::State& state) {
  namespace t = today;
  Bench bench;
  bench.app.FormCreate();
  // Chosen before the connection click, so that the click already runs under today's protocol.
  bench.app.context().state.settings.Protocol = InsimProtocol::Today;
  bench.app.OnMenuClick(MenuItem::StartconnectiontoLFS1);
  TodayBytes sta = TodayPacket(t::isp::kSta, t::length::kSta, 0);
  wire::PutU16(sta, t::sta::kFlags, t::sta::kFlagGame);
  // PLIDs are 100 plus the driver's index, so this is driver 12, the one viewed in the old race
  // too.
  sta[t::sta::kViewPlid] = 112;
  sta[t::sta::kNumP] = 20;
  sta[t::sta::kNumFinished] = 20;
  sta[t::sta::kRaceInProg] = 1;
  wire::PutText(sta, t::sta::kTrack, t::sta::kTrackWidth, "BL1");
  bench.app.IdUDPServer1UDPRead(sta);
  for (std::uint8_t i = 0; i < 20; ++i) {
    TodayBytes npl = TodayPacket(t::isp::kNpl, t::length::kNpl, static_cast<std::uint8_t>(100 + i));
    npl[t::npl::kUcid] = static_cast<std::uint8_t>(i + 1);
    wire::PutText(npl, t::npl::kPName, t::width::kName, "^1Driver ^7Name");
    bench.app.IdUDPServer1UDPRead(npl);
  }
  RunPackets(state, bench, TodayRacePackets());
}
BENCHMARK(BM_TodayRacePacketMix);

// The race engineer with 48 cars on a track of 400 nodes, IS_MCI every 100 ms in three packets of
// 16 cars and IS_LAP at every line: the time of one IS_MCI, allocations counted. Three of them
// come every 100 ms, so a second of racing costs 30 of these.
void BM_EngineerCarPositions(benchmark::State& state) {
  constexpr int kCars = 48;
  constexpr std::uint16_t kNodes = 400;
  constexpr double kLapMs = 60000;
  constexpr double kRadius = 500;
  // Car 0 laps in 60 s and car 47 in 61.88 s. The 1 added keeps the value positive even for the
  // last car at the start (1 - 0.705 = 0.295), so that casts to unsigned types are valid and cut
  // down to whole laps.
  const auto share_of = [](int car, double t) {
    const double lap_ms = kLapMs + 40.0 * car;
    return t / lap_ms - car * 0.015 + 1;  // laps, from a start in file
  };
  struct Step {
    std::array<today::Mci, 3> positions;
    std::vector<today::Lap> lines;
  };
  std::vector<Step> steps;
  // 3600 steps of 100 ms make six minutes, which is six laps for car 0. They are all built
  // beforehand, so the timed loop only replays them.
  for (int step = 0; step < 1800 * 2; ++step) {
    const double t = step * 100.0;
    Step s;
    for (int car = 0; car < kCars; ++car) {
      const double laps = share_of(car, t);
      const double share = laps - std::floor(laps);
      const double angle = 2 * std::numbers::pi * share;
      today::Mci& mci = s.positions[static_cast<std::size_t>(car / 16)];
      // Cars 0 to 15 fill the first packet, 16 to 31 the second and 32 to 47 the third; NumC
      // serves as the next free index. The cars run on a circle of 500 m radius, where half a lap
      // is node 200.
      mci.Info[mci.NumC++] = {
          static_cast<std::uint16_t>(share * kNodes),
          static_cast<std::uint16_t>(laps + 1),
          static_cast<std::uint8_t>(car + 1),
          static_cast<std::uint8_t>(car + 1),
          static_cast<std::int32_t>(kRadius * std::cos(angle) * today::mci::kUnitsPerMetre),
          static_cast<std::int32_t>(kRadius * std::sin(angle) * today::mci::kUnitsPerMetre),
          0,
          0};
      // The line was crossed if the number of whole laps differs from that of 100 ms before. For
      // car 0 at 60000 ms it goes from 1.998 to 2.0, so an IS_LAP with 2 laps joins this step.
      if (std::floor(share_of(car, t - 100)) != std::floor(laps)) {
        s.lines.push_back({static_cast<std::uint8_t>(car + 1),
                           static_cast<std::uint32_t>(kLapMs + 40.0 * car),
                           static_cast<std::uint32_t>(t), static_cast<std::uint16_t>(laps), 0,
                           today::kFuelNotShown});
      }
    }
    steps.push_back(s);
  }
  RaceEngineer engineer;
  engineer.Rst({false, kNodes, 0, 30, {}});
  engineer.View(20);
  std::size_t i = 0;
  // Keeps rising when the steps start over, although the times inside the lap packets then begin
  // again.
  std::int64_t now = 0;
  const auto next = [&] {
    const Step& s = steps[i % steps.size()];
    for (const today::Mci& mci : s.positions)
      engineer.Mci(mci, now);
    for (const today::Lap& lap : s.lines)
      engineer.Lap(lap, now);
    now += 100;
    ++i;
  };
  for (std::size_t warm = 0; warm < steps.size(); ++warm)
    next();  // a lap and more of trails and bests before the count
  const long allocations_before = g_allocations.load();
  for (auto _ : state) {
    next();
    // Reads the results once per step and keeps the compiler from dropping the work behind them.
    benchmark::DoNotOptimize(engineer.Readings());
  }
  // One iteration handles three IS_MCI, so items and allocations are both divided over three times
  // the iterations. The time per iteration that the library reports covers all three, with any
  // IS_LAP among them.
  state.SetItemsProcessed(state.iterations() * 3);
  state.counters["allocs_per_datagram"] =
      static_cast<double>(g_allocations.load() - allocations_before) /
      static_cast<double>(state.iterations() * 3);
}
BENCHMARK(BM_EngineerCarPositions);

}  // namespace
}  // namespace tachlyn

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
