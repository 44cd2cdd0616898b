/*
 * Checks which texts may serve as a database key and how paths split into keys and join again.
 * KeyProblem returns an empty string for a usable key and otherwise a complete message, so a
 * caller can both test it and show it. PathProblem passes on the message of the bad key within a
 * path.
 */
#include "services/client/DatabaseKeys.h"

#include <gtest/gtest.h>

using namespace services;

TEST(DatabaseKeys, RefusesEachReservedAndControlCharacterWithAClearReason) {
  // The explicit length 3 keeps the zero byte inside the key; without it the string would end
  // after "a".
  const std::string refused[] = {"a/b", "a.b", "a#b", "a$b", "a[b", "a]b", std::string("a\0b", 3), "a\nb", "a\x1f", "a\x7f"};
  for (const auto& key : refused) {
    std::string why = KeyProblem(key);
    EXPECT_NE(why.find("keys may not contain / . # $ [ ] or control characters"), std::string::npos) << why;
  }
  EXPECT_NE(KeyProblem("").find("must not be empty"), std::string::npos);
  EXPECT_EQ(KeyProblem("a.b"), "Invalid key \"a.b\": it holds '.'; keys may not contain / . # $ [ ] or control characters");
  EXPECT_EQ(KeyProblem("a\nb"), "Invalid key \"a\\nb\": it holds a control character; keys may not contain / . # $ [ ] or control characters");
}

TEST(DatabaseKeys, RefusesTextThatIsNotUtf8OrHoldsC1ControlsOrIsTooLong) {
  struct Case {
    std::string key, why;
  };
  // E0 A6 starts a three-byte sequence and lacks its last byte. C2 85 is valid UTF-8 for U+0085,
  // so it is refused as a control character instead. The last key has 256 + 1 = 257 bytes; the
  // message shows 64 and counts the other 193.
  const Case cases[] = {
      {"bad\xFF", "Invalid key \"bad\\xff\": it is not valid UTF-8"},
      {"cut\xE0\xA6", "Invalid key \"cut\\xe0\\xa6\": it is not valid UTF-8"},
      {"\xC0\xAE", "Invalid key \"\\xc0\\xae\": it is not valid UTF-8"},  // an overlong "."
      {"next\xC2\x85line", "Invalid key \"next\\xc2\\x85line\": it holds a control character; keys may not contain / . # $ [ ] or control characters"},
      {std::string(kMaxKeyBytes + 1, 'n'), "Invalid key \"" + std::string(64, 'n') + "... (193 more bytes)\": it is 257 bytes long; keys may be at most 256 bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyProblem(c.key), c.why);
  EXPECT_EQ(KeyProblem(std::string(kMaxKeyBytes, 'n')), "");
  EXPECT_EQ(KeyProblem("\xC2\xA0nbsp"), "");  // U+00A0 is no control character
}

TEST(DatabaseKeys, AcceptsOrdinaryNamesVerbatim) {
  for (const char* key : {"player4908", "Player", "রহিম", "a b", "x_y-z", "O'Brien", "a@b"}) EXPECT_EQ(KeyProblem(key), "") << key;
}

TEST(DatabaseKeys, PathsSplitAndJoin) {
  EXPECT_EQ(SplitPath("users"), (std::vector<std::string>{"users"}));
  // Leading, doubled and trailing slashes give no empty keys.
  EXPECT_EQ(SplitPath("/leaderboard//a/score/"), (std::vector<std::string>{"leaderboard", "a", "score"}));
  EXPECT_TRUE(SplitPath("").empty());
  EXPECT_EQ(JoinPath({"users", "id", "username"}), "users/id/username");
  EXPECT_EQ(PathProblem({"users", "a.b"}), KeyProblem("a.b"));
}
