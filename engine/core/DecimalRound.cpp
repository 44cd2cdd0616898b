/*
 * Rounds on the decimal digits of the float's shortest text instead of on its binary value. The
 * digits to keep become an integer, the remaining ones decide whether it goes up, and the result
 * is parsed back from text.
 */
#include "engine/core/DecimalRound.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

float RoundHalfEven(float value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  // From 2^23 on a float has no fraction; NaN and infinity stay.
  if (!std::isfinite(value) || std::abs(value) >= 8388608.0f) return value;
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  std::string_view s(text, static_cast<size_t>(written.ptr - text));  // shortest form that reads back
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  size_t dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);

  int64_t kept = 0;
  // Cannot overflow: the value is below 2^23 and gains at most six more digits, so it stays under
  // 10^13.
  for (char c : whole) kept = kept * 10 + (c - '0');
  // Missing digits count as zero: 1.5 to 3 decimals gives 1500.
  for (int i = 0; i < decimals; ++i) kept = kept * 10 + (i < static_cast<int>(fraction.size()) ? fraction[i] - '0' : 0);
  std::string_view rest = fraction.size() > static_cast<size_t>(decimals) ? fraction.substr(decimals) : std::string_view();
  if (!rest.empty()) {
    // To 3 decimals, 0.0035 keeps 3 with rest "5", a half on an odd digit, and becomes 4; 0.0025
    // stays at 2; 0.00251 is above half and becomes 3.
    bool moreThanHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
    bool half = rest[0] == '5' && !moreThanHalf;
    if (moreThanHalf || (half && kept % 2 == 1)) ++kept;
  }
  // Back through decimal text, so the result is the float nearest kept / 10^decimals.
  char out[48];
  char* p = out;
  // A negative value that rounds to nothing gives plain 0, not -0.
  if (negative && kept != 0) *p++ = '-';
  p = std::to_chars(p, out + sizeof out, kept).ptr;
  *p++ = 'e';
  *p++ = '-';
  *p++ = static_cast<char>('0' + decimals);
  float result = 0.0f;
  std::from_chars(out, p, result);
  return result;
}

}  // namespace engine
