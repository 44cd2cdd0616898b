#include "engine/core/SafeLogText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

using namespace std::string_literals;

TEST(SafeLogTextTest, EscapesWhatWouldBreakOrHideInALineAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"/home/me/.local/share/monsoon/prefs.db", "/home/me/.local/share/monsoon/prefs.db"},
      {"\u09ac\u09be\u0982\u09b2\u09be \U0001F327", "\u09ac\u09be\u0982\u09b2\u09be \U0001F327"},
      {"", ""},
      {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
      {"nul\0bell\a esc\x1b[31m del\x7f"s, "nul\\x00bell\\x07 esc\\x1b[31m del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"next line \u0085 csi \u009b", "next line \\u0085 csi \\u009b"},
      {"bad \xff byte", "bad \\xff byte"},
      {"cut \xe0\xa6", "cut \\xe0\\xa6"},                 // a sequence the text ends inside
      {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"past the last \xf4\x90\x80\x80", "past the last \\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeLogText(c.text), c.expected) << c.expected;
}

// The limit counts escaped output: in "ab\ncd" with limit 3, ab takes 2 bytes and the two-byte
// escape would make 4, so it is dropped whole. The reported 5 counts source bytes.
TEST(SafeLogTextTest, LongTextIsCutAtACharacterBoundaryAndSaysHowLongItWas) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string expected;
  } cases[] = {
      {"abcdef", 6, "abcdef"},
      {"abcdefg", 6, "abcdef... (7 bytes)"},
      {"\u09ac\u09be\u0982", 7, "\u09ac\u09be... (9 bytes)"},  // three-byte letters, never split
      {"ab\ncd", 3, "ab... (5 bytes)"},                          // nor an escape
      {std::string(3'000'000, 'x'), 4, "xxxx... (3000000 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeLogText(c.text, c.maxBytes), c.expected) << c.maxBytes;
  // The note about the length comes on top of the limit, so the result may be longer than the
  // limit.
  EXPECT_EQ(SafeLogText(std::string(1000, 'y')).size(), kSafeLogTextLimit + std::string("... (1000 bytes)").size());
}

}  // namespace
}  // namespace engine::test
