// Times of the window's paints, for measurements (scripts/measure-live.sh): with the environment
// variable TACHLYN_PAINT_TIMES naming a file, the program appends to it one line
// "first-paint NS" (the system clock in nanoseconds when the first paint ended) and then, for
// every gauge record that changed the window, one line "latency NS": from the record's arrival at
// the socket to the end of the next paint, which shows it; "unchanged" for every other gauge
// record. Without the variable nothing is recorded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace tachlyn {

class PaintTimes {
 public:
  // The recorder the environment asks for; none when it asks for none or the file cannot be
  // opened.
  static std::unique_ptr<PaintTimes> FromEnvironment();

  explicit PaintTimes(std::FILE* file) : file_(file) {}
  // `changed` answers whether the window was changed since it was last asked.
  void SetChangeQuery(std::function<bool()> changed) { changed_ = std::move(changed); }
  ~PaintTimes();
  PaintTimes(const PaintTimes&) = delete;
  PaintTimes& operator=(const PaintTimes&) = delete;

  // A datagram of `size` bytes that reached the socket at `arrival_ns` is about to be handled.
  void Arrived(std::int64_t arrival_ns, std::size_t size);
  // A paint of the window has ended: it shows every record handled before it that changed the
  // window. A record that changed nothing is shown by no paint and not counted.
  void Painted();

 private:
  // The record handled last goes to the waiting ones if it changed the window.
  void Settle();

  std::FILE* file_;
  bool painted_ = false;
  std::function<bool()> changed_;
  std::int64_t handled_ = 0;           // arrival of the record handled last, if not settled
  std::vector<std::int64_t> waiting_;  // arrivals of the records not painted yet
};

}  // namespace tachlyn
