/*
 * Converts between wall-clock times and fixed-width text, using the local time zone in both
 * directions. Parsing checks the shape, then the digits, then the calendar, and only then asks
 * mktime for the instant.
 */
#include "game/world/PlantedTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace {

using std::chrono::system_clock;

// Reads exactly `digits` decimal digits at `at` into `out`.
bool Digits(std::string_view text, size_t at, size_t digits, int& out) {
  if (at + digits > text.size()) return false;
  const char* first = text.data() + at;
  // from_chars alone would take "-1" as a number and stop quietly after the 1 of "1x", so each
  // character is checked first.
  for (size_t i = 0; i < digits; ++i)
    if (first[i] < '0' || first[i] > '9') return false;
  return std::from_chars(first, first + digits, out).ec == std::errc{};
}

}  // namespace

std::string FormatPlantedTime(engine::Clock::WallTime time) {
  // Flooring first settles the rounding, since to_time_t may either round or truncate.
  std::time_t t = system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::optional<engine::Clock::WallTime> ParsePlantedTime(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  constexpr std::string_view kShape = "00/00/0000 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  // A '0' in the shape lets any character through here; the others must match, such as '/' at
  // index 2 and the space at index 10.
  for (size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, 0, 2, month) || !Digits(text, 3, 2, day) || !Digits(text, 6, 4, year) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
    return std::nullopt;
  // mktime would normalise a false date, turning 02/30/2024 into 03/01/2024, so it is refused
  // before that call.
  if (!std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}}
           .ok() ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;

  std::tm local{};
  // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // whichever the zone had then
  std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return system_clock::from_time_t(t);
}
