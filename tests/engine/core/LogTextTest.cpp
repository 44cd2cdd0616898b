/*
 * Checks that LogSafe turns text into one readable log line: control characters, malformed bytes
 * and characters that split or reorder a line are escaped, and other text stays. Text over the
 * byte limit ends with the count of bytes left out. Utf8SequenceLength is tested alone for what
 * counts as well formed, and AppendLogSafe for adding escaped text to a string.
 */
#include "engine/core/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

using namespace std::string_literals;

TEST(LogTextTest, ControlCharactersAreEscapedAndLongTextIsCutAtACharacterBoundary) {
  struct Case {
    std::string text;
    size_t maxBytes;
    std::string expected;
  } cases[] = {
      {"/home/me/.local/share/monsoon/prefs.db", 120, "/home/me/.local/share/monsoon/prefs.db"},
      {"\u09ac\u09be\u0982\u09b2\u09be \U0001F327", 120, "\u09ac\u09be\u0982\u09b2\u09be \U0001F327"},
      {"two\nlines\r\tand a tab", 120, "two\\nlines\\r\\tand a tab"},
      {"nul\0bell\a esc\x1b[31m del\x7f"s, 120, "nul\\x00bell\\x07 esc\\x1b[31m del\\x7f"},
      {"c1 \u009b31m and a \\n", 120, "c1 \\xc2\\x9b31m and a \\\\n"},
      {"bad \xff\xc3( utf-8", 120, "bad \\xff\\xc3( utf-8"},
      // Separators and bidirectional controls, which split or reorder a line; their neighbours stay.
      {"a\u2028b\u2029c", 120, "a\\u2028b\\u2029c"},
      {"\u202a\u202b\u202c\u202d\u202e", 120, "\\u202a\\u202b\\u202c\\u202d\\u202e"},
      {"id\u2066\u2067\u2068\u2069", 120, "id\\u2066\\u2067\\u2068\\u2069"},
      {"\u2027\u202f\u2065\u206a", 120, "\u2027\u202f\u2065\u206a"},
      {"abcdef", 6, "abcdef"},
      {"abcdefg", 6, "abcdef... (1 more bytes)"},
      {"\u09ac\u09be\u0982", 7, "\u09ac\u09be... (3 more bytes)"},  // three-byte letters, never split
      {std::string(3'000'000, 'x'), 4, "xxxx... (2999996 more bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogSafe(c.text, c.maxBytes), c.expected) << c.expected;
}

// Zero means the text does not begin with a complete, valid character, which is also the answer
// for empty text.
TEST(LogTextTest, OnlyWellFormedUtf8CountsAsACharacter) {
  struct Case {
    std::string text;
    size_t length;
  } cases[] = {
      {"a", 1}, {"\xc3\xa9", 2}, {"\u09ac", 3}, {"\U0001F327", 4},
      {"", 0}, {"\x80", 0}, {"\xc1\xbf", 0}, {"\xe0\x80\xaf", 0},  // stray, overlong
      {"\xed\xa0\x80", 0}, {"\xf4\x90\x80\x80", 0}, {"\xe0\xa6", 0},  // surrogate, past U+10FFFF, cut short
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8SequenceLength(c.text), c.length) << c.text;
  EXPECT_EQ(LogSafe("\xe0\x80\xaf"), "\\xe0\\x80\\xaf");  // an overlong "/" is shown as its bytes
}

TEST(LogTextTest, AppendingAddsTheSameTextToWhatIsThere) {
  std::string line = "username : ";
  AppendLogSafe(line, "new\nline", 120);
  AppendLogSafe(line, " plain", 120);
  EXPECT_EQ(line, "username : new\\nline plain");
}

}  // namespace
}  // namespace engine::test
