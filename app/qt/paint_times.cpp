/*
 * Ties each gauge record to the paint that first shows it. Arrived and Painted both settle the
 * previous record first, so its change is asked for before another record can alter the window;
 * Painted then writes out all that wait.
 */
#include "app/qt/paint_times.h"

#include <chrono>
#include <cstdlib>

#include "link/simulator.h"

namespace tachlyn {
namespace {

// Arrival times must come from this same clock, since Painted subtracts them from it.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::unique_ptr<PaintTimes> PaintTimes::FromEnvironment() {
  const char* path = std::getenv("TACHLYN_PAINT_TIMES");
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return nullptr;
  return std::make_unique<PaintTimes>(file);
}

PaintTimes::~PaintTimes() { std::fclose(file_); }

void PaintTimes::Settle() {
  // Asked even when no record is pending, so that an earlier change is not credited to the next
  // record.
  const bool changed = changed_ && changed_();
  if (handled_ != 0 && changed) waiting_.push_back(handled_);
  if (handled_ != 0 && !changed) std::fputs("unchanged\n", file_);
  handled_ = 0;
}

void PaintTimes::Arrived(std::int64_t arrival_ns, std::size_t size) {
  Settle();
  if (size == sim::kGaugeRecordSize) handled_ = arrival_ns;
}

void PaintTimes::Painted() {
  const std::int64_t now = NowNs();
  Settle();
  if (!painted_) std::fprintf(file_, "first-paint %lld\n", static_cast<long long>(now));
  painted_ = true;
  // Arrivals at 100 and 250 with a paint ending at 400 give latencies of 300 and 150.
  for (const std::int64_t arrival : waiting_)
    std::fprintf(file_, "latency %lld\n", static_cast<long long>(now - arrival));
  waiting_.clear();
  // Written at once: the measurement ends the program by a signal.
  std::fflush(file_);
}

}  // namespace tachlyn
