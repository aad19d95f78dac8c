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

// The program's strip in any process of the session: the top-level window of the class
// `window_class` with the window property `mark`, when there is one. Other programs give their
// main windows the same class name.
[[nodiscard]] HWND FindStrip(const wchar_t* window_class, const wchar_t* mark);
// Brings the running copy's strip, found by FindStrip, to the front, when there is one.
void BringToFront(const wchar_t* window_class, const wchar_t* mark);

}  // namespace tachlyn
