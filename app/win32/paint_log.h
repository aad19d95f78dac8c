// A line for every paint of the window, for measurements (scripts/measure-wine.sh): with the
// environment variable TACHLYN_PAINT_LOG naming a file, the program appends "paint NS" to it at
// the end of every paint (NS: the steady clock in nanoseconds). Without the variable nothing is
// written.
#pragma once

#include <cstdio>
#include <memory>

namespace tachlyn {

class PaintLog {
 public:
  // The log the environment asks for; none when it asks for none or the file cannot be opened.
  static std::unique_ptr<PaintLog> FromEnvironment();

  explicit PaintLog(std::FILE* file) : file_(file) {}
  ~PaintLog();
  PaintLog(const PaintLog&) = delete;
  PaintLog& operator=(const PaintLog&) = delete;

  void Painted();

 private:
  std::FILE* file_;
};

}  // namespace tachlyn
