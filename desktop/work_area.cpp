/*
 * Derives a taskbar's rectangle from the gap between the screen and the published work area,
 * testing one side after another and returning the first gap.
 */
#include "desktop/work_area.h"

namespace tachlyn {

std::optional<ScreenRect> TaskbarOutsideWorkArea(ScreenSize screen, ScreenRect work_area,
                                                 std::optional<ScreenRect> own_strip) {
  const int w = screen.width;
  const int h = screen.height;
  if (work_area.left < 0 || work_area.top < 0 || work_area.right > w || work_area.bottom > h ||
      work_area.left >= work_area.right || work_area.top >= work_area.bottom) {
    return std::nullopt;
  }
  int free_bottom = work_area.bottom;
  // On a screen 1080 high, a work area ending at 1000 and a strip from 1000 to 1040 give 1040, so
  // the band is 1040 to 1080; a strip reaching 1080 leaves no bottom gap.
  if (own_strip && own_strip->top == free_bottom) free_bottom = own_strip->bottom;

  if (free_bottom < h) return ScreenRect{0, free_bottom, w, h};
  if (work_area.top > 0) return ScreenRect{0, 0, w, work_area.top};
  if (work_area.left > 0) return ScreenRect{0, 0, work_area.left, h};
  if (work_area.right < w) return ScreenRect{work_area.right, 0, w, h};
  return std::nullopt;
}

}  // namespace tachlyn
