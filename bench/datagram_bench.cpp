// The datagram path of the core: gauge records and a race packet mix through
// IdUDPServer1UDPRead into a view that does nothing, with heap allocations counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/app.h"
#include "headless/scripted_ports.h"
#include "link/insim_packets.h"
#include "link/outgauge_record.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
  std::free(p);
}

namespace tachlyn {
namespace {

// A view that takes every property and does nothing with it, as cheap as a view can be.
class NullView final : public View {
 public:
  void SetCaption(Label, std::string_view) override {}
  void SetFontColor(Label, Colour) override {}
  void SetVisible(Label l, bool v) override { labels_[static_cast<std::size_t>(l)] = v; }
  void SetVisible(Picture p, bool v) override { pictures_[static_cast<std::size_t>(p)] = v; }
  void SetVisible(Gauge g, bool v) override { gauges_[static_cast<std::size_t>(g)] = v; }
  bool IsVisible(Label l) const override { return labels_[static_cast<std::size_t>(l)]; }
  bool IsVisible(Picture p) const override { return pictures_[static_cast<std::size_t>(p)]; }
  bool IsVisible(Gauge g) const override { return gauges_[static_cast<std::size_t>(g)]; }
  void SetPicture(Picture, ImageList, int) override {}
  void SetProgress(Gauge, std::int64_t) override {}
  void SetBackColor(Gauge, Colour) override {}
  void SetTimerInterval(Timer t, int ms) override { intervals_[static_cast<std::size_t>(t)] = ms; }
  void SetTimerEnabled(Timer t, bool e) override { enabled_[static_cast<std::size_t>(t)] = e; }
  int TimerInterval(Timer t) const override { return intervals_[static_cast<std::size_t>(t)]; }
  bool TimerEnabled(Timer t) const override { return enabled_[static_cast<std::size_t>(t)]; }
  void SetMenuCaption(MenuItem, std::string_view) override {}
  void SetMenuChecked(MenuItem, bool) override {}
  void SetCell(int, int, std::string_view) override {}
  void SetColumnWidth(int, int) override {}
  void SetSelectedRow(int) override {}
  void SetEditText(std::string_view) override {}
  std::string EditText() const override { return "4"; }
  int EditCaret() const override { return 1; }
  void SetEditCaret(int) override {}
  void PlaceWindow(WindowRect) override {}
  WindowRect WindowPlace() const override { return {}; }
  void ProcessPendingEvents() override {}
  void RequestClose() override {}

 private:
  std::array<bool, kLabelNames.size()> labels_{};
  std::array<bool, kPictureNames.size()> pictures_{};
  std::array<bool, kGaugeNames.size()> gauges_{};
  std::array<int, kTimerNames.size()> intervals_{};
  std::array<bool, kTimerNames.size()> enabled_{};
};

struct Bench {
  PlatformLog log;
  NullView view;
  RecordingLink link;
  ScriptedDesktop desktop{log};
  ScriptedDialogs dialogs{log};
  ScriptedClock clock;
  ScriptedEnvironment environment{log};
  App app{Ports{view, link, desktop, dialogs, clock, environment}};
};

// Records of a car accelerating through its gears, every field changing from record to record.
std::vector<std::array<std::uint8_t, sim::kGaugeRecordSize>> GaugeRecords(std::size_t count) {
  std::vector<std::array<std::uint8_t, sim::kGaugeRecordSize>> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float phase = static_cast<float>(i % 500) / 500.0F;
    GaugeFields f;
    f.time = static_cast<std::uint32_t>(i + 1);
    f.car = i % 1000 < 500 ? "XRT" : "FXR";
    f.flags = static_cast<std::uint16_t>((i % 7 == 0 ? 0x0001 : 0) | (i % 50 < 25 ? 0x0002 : 0) |
                                         (i % 3 == 0 ? 0x0040 : 0) | 0x4000 | 0x8000);
    f.gear = static_cast<std::uint8_t>(2 + i % 6);
    f.speed = 10.0F + 60.0F * phase;
    f.rpm = 2000.0F + 5000.0F * phase;
    f.turbo = 0.2F + phase;
    f.fuel = 0.8F - 0.3F * phase;
    f.throttle = phase;
    f.brake = 1.0F - phase;
    f.clutch = phase / 2;
    f.display1 = i % 2 == 0 ? "Fuel 12.3L  2.40" : "Fuel 12.2L  2.39";
    f.display2 = "Lap 3/10";
    records.push_back(EncodeGaugeRecord(f));
  }
  return records;
}

void BM_GaugeRecords(benchmark::State& state) {
  Bench bench;
  const auto records = GaugeRecords(4096);
  std::size_t i = 0;
  // Run once through every record so that warm-up costs stay out of the count.
  for (const auto& r : records)
    bench.app.IdUDPServer1UDPRead(r);
  bench.app.context().state.settings.InsimPort = 61000;
  const long allocations_before = g_allocations.load();
  std::uint32_t time = static_cast<std::uint32_t>(records.size());
  for (auto _ : state) {
    auto record = records[i++ % records.size()];
    wire::PutU32(record, 0, ++time);
    bench.app.IdUDPServer1UDPRead(record);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_datagram"] =
      static_cast<double>(g_allocations.load() - allocations_before) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_GaugeRecords);

// A race of 20 drivers: per round every driver passes the three splits and the line, an NLP
// packet with all 20 entries follows each split round (each one redraws the standings), and
// results arrive. The Acks are 0, so nothing is sent back.
std::vector<std::vector<std::uint8_t>> RacePackets() {
  constexpr std::uint8_t kDrivers = 20;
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
      const auto node =
          static_cast<std::uint16_t>((round * 100 + 390 - 7 * i + 13 * (lap % 3) * i) % 400);
      nlp.Entries[i] = {node, static_cast<std::uint8_t>(lap), static_cast<std::uint8_t>(100 + i)};
    }
    packets.push_back(bytes(nlp));
  };
  for (std::uint16_t lap = 1; lap <= 3; ++lap) {
    for (std::uint8_t split = 1; split <= 3; ++split) {
      for (std::uint8_t i = 0; i < kDrivers; ++i) {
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
      packets.push_back(bytes(ResPacket{NameOf("driver"), NameOf("^1Driver"), lap,
                                        static_cast<std::uint8_t>(100 + i), time,
                                        static_cast<std::uint8_t>((i * 7 + lap) % kDrivers), 0}));
    }
    positions(lap, 0);
  }
  return packets;
}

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
  const auto packets = RacePackets();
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
BENCHMARK(BM_RacePacketMix);

}  // namespace
}  // namespace tachlyn

BENCHMARK_MAIN();
