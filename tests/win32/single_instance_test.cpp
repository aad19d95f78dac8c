// Finding the running copy's strip among top-level windows under Wine: other programs' windows
// of the same class name, and windows with the mark of another class, are passed over.
#include "app/win32/single_instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace tachlyn {
namespace {

constexpr const wchar_t* kClass = L"TachlynTestForm";
constexpr const wchar_t* kOtherClass = L"TachlynTestOther";
constexpr const wchar_t* kMark = L"Tachlyn.TestStrip";

struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

Window TopLevel(const wchar_t* window_class, bool marked) {
  for (const wchar_t* name : {kClass, kOtherClass}) {
    WNDCLASSW type{.lpfnWndProc = DefWindowProcW,
                   .hInstance = GetModuleHandleW(nullptr),
                   .lpszClassName = name};
    RegisterClassW(&type);  // again for every window: a class registered already stays
  }
  Window window(CreateWindowExW(0, window_class, L"Form1", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr));
  if (marked) SetPropW(window.get(), kMark, window.get());
  return window;
}

TEST(SingleInstance, FindsTheMarkedWindowOfItsClassOnly) {
  Window strip = TopLevel(kClass, true);
  // Made later, so above the strip, where a search by class alone finds them first.
  const Window other_program = TopLevel(kClass, false);
  const Window marked_other_class = TopLevel(kOtherClass, true);
  ASSERT_NE(FindWindowW(kClass, nullptr), strip.get());

  EXPECT_EQ(FindStrip(kClass, kMark), strip.get());
  strip.reset();
  EXPECT_EQ(FindStrip(kClass, kMark), nullptr);
}

}  // namespace
}  // namespace tachlyn
