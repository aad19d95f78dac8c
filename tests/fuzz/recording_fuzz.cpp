// Fuzz target: the recording reader on any file content. It never crashes and never gives more
// than the file holds; what it reads writes back to the same bytes after the header, but for the
// reserved byte of each entry, which a reader passes over and a writer writes as zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "link/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace recording = tachlyn::recording;
  const std::span<const std::uint8_t> file(data, size);
  const auto read = recording::Read(file);
  if (!read.ok()) return 0;
  constexpr std::size_t kReservedByte = 5;
  const std::size_t header_length = file[10] | (file[11] << 8);
  std::vector<std::uint8_t> body(file.begin() + static_cast<std::ptrdiff_t>(header_length),
                                 file.end());
  std::vector<std::uint8_t> again;
  for (const recording::Entry& entry : *read) {
    if (again.size() + kReservedByte >= body.size()) std::abort();
    body[again.size() + kReservedByte] = 0;
    const auto bytes = recording::EncodeEntry(entry);
    again.insert(again.end(), bytes.begin(), bytes.end());
  }
  if (again != body) std::abort();
  return 0;
}
