// Outside text in console lines: escaped control characters, stray bytes, shortened long values.

#include "engine/core/SafeText.h"

#include <gtest/gtest.h>

#include <string>

using engine::SafeText;
using engine::Utf8CharLength;

namespace {

TEST(SafeText, EscapesWhatWouldBreakOrHideInALine) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"player4908", "player4908"},
      {"রাজু ☀ 𝄞", "রাজু ☀ 𝄞"},                          // well-formed text stays as it is
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0esc\x1b\x7f", 9), "nul\\x00esc\\x1B\\x7F"},
      {"next\xC2\x85line", "next\\u0085line"},           // a C1 control character
      {"bad\xFFz\xC3", "bad\\xFFz\\xC3"},                // stray and cut-short bytes
      {"\xE0\x80\x80", "\\xE0\\x80\\x80"},               // an overlong form is not a character
  };
  for (const auto& c : cases) EXPECT_EQ(SafeText(c.in), c.out) << c.in;
}

TEST(SafeText, ShortensLongTextAtACharacterBoundaryAndSaysHowLongItWas) {
  EXPECT_EQ(SafeText(std::string(5000, 'x'), 8), "xxxxxxxx... (5000 bytes)");
  EXPECT_EQ(SafeText("abcদ", 5), "abc... (6 bytes)");  // the 3-byte letter does not fit whole
  EXPECT_EQ(SafeText("abcdefgh", 8), "abcdefgh");
  std::string appended = "key \"";
  engine::AppendSafeText(appended, "a\nb", 10);
  EXPECT_EQ(appended, "key \"a\\nb");
}

TEST(SafeText, Utf8CharLengthAcceptsOnlyWellFormedCharacters) {
  struct Case {
    std::string text;
    size_t length;
  };
  const Case cases[] = {
      {"a", 1},          {"\xC3\xA9", 2},     {"দ", 3},           {"\xF0\x9D\x84\x9E", 4},
      {"", 0},           {"\x80", 0},         {"\xC1\xBF", 0},    {"\xED\xA0\x80", 0},  // surrogate
      {"\xF4\x90\x80\x80", 0},                {"\xE0\xA4", 0},                          // past U+10FFFF, cut short
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8CharLength(c.text), c.length) << c.text;
}

}  // namespace
