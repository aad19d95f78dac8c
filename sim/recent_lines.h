// The latest lines of a log the stand-in's window shows, newest first and at most a few; with
// repeats counted, an entry the same as the newest one counts up instead ("out NLP  x3").
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace tachlyn::standin {

class RecentLines {
 public:
  enum class Repeats : bool { Listed, Counted };

  RecentLines(std::size_t most, Repeats repeats) : most_(most), repeats_(repeats) {}

  void Add(std::string_view entry) {
    if (repeats_ == Repeats::Counted && !lines_.empty() && entry == newest_entry_) {
      lines_.front() = newest_entry_ + "  x" + std::to_string(++count_);
      return;
    }
    newest_entry_ = entry;
    count_ = 1;
    lines_.emplace_front(entry);
    if (lines_.size() > most_) lines_.pop_back();
  }
  [[nodiscard]] const std::deque<std::string>& Lines() const { return lines_; }

 private:
  std::size_t most_;
  Repeats repeats_;
  std::deque<std::string> lines_;
  std::string newest_entry_;  // lines_'s first line without its count
  int count_ = 1;
};

}  // namespace tachlyn::standin
