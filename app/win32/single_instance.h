// One copy of the program per session: two would start two simulators and fight over the UDP
// ports and Tachlyn.ini. A second start brings the running strip to the front and ends.
#pragma once

#include <windows.h>

namespace tachlyn {

class SingleInstance {
 public:
  // Takes the session's name of the program, or learns that a running copy holds it.
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another copy runs in this session, that of another user included.
  [[nodiscard]] bool First() const { return first_; }

 private:
  HANDLE mutex_;
  bool first_;
};

// Brings the top-level window of the class `window_class` (the running copy's strip) to the
// front, when there is one.
void BringToFront(const wchar_t* window_class);

}  // namespace tachlyn
