/*
 * Counts whole days in years that begin in March, then adds the time of day; fields are not
 * range-checked.
 */
#include "core/ports.h"

namespace tachlyn {

std::int64_t MillisecondsSinceEpoch(const LocalTime& time) {
  // Days from civil, after Howard Hinnant's algorithm.
  const std::int64_t y = time.year - (time.month <= 2 ? 1 : 0);
  // Rounds down for negative years too: -1 gives era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t month = time.month > 2 ? time.month - 3 : time.month + 9;
  // Days since 1 March: 1 January has month 10, so 1532 / 5 + 1 - 1 = 306.
  const std::int64_t day_of_year = (153 * month + 2) / 5 + time.day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  const std::int64_t days = era * 146097 + day_of_era - 719468;
  const std::int64_t seconds =
      days * 86400 + std::int64_t{time.hour} * 3600 + std::int64_t{time.minute} * 60 + time.second;
  return seconds * 1000 + time.millisecond;
}

}  // namespace tachlyn
