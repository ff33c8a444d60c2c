// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/wall_clock.h"

// Reads the system's real-time clock as local time and hands it to ToLocalTime, which puts it in
// the game's form.
LocalTime WallClockNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  return ToLocalTime(tm, static_cast<int>(ts.tv_nsec / 10000000));
}

LocalTime ToLocalTime(const std::tm& tm, int hundredths) {
  LocalTime t;
  // std::tm counts years from 1900 and months from 0.
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.weekday = tm.tm_wday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.hundredths = hundredths;
  return t;
}
