#include "services/client/DatabaseKeys.h"

#include <gtest/gtest.h>

using namespace services;

TEST(DatabaseKeys, RefusesEachReservedAndControlCharacterWithAClearReason) {
  const std::string refused[] = {"a/b", "a.b", "a#b", "a$b", "a[b", "a]b", std::string("a\0b", 3), "a\nb", "a\x1f", "a\x7f"};
  for (const auto& key : refused) {
    std::string why = KeyProblem(key);
    EXPECT_NE(why.find("keys may not contain / . # $ [ ] or control characters"), std::string::npos) << why;
  }
  EXPECT_NE(KeyProblem("").find("must not be empty"), std::string::npos);
  EXPECT_EQ(KeyProblem("a.b"), "Invalid key \"a.b\": it holds '.'; keys may not contain / . # $ [ ] or control characters");
  EXPECT_EQ(KeyProblem("a\nb"), "Invalid key \"a\\x0Ab\": it holds a control character; keys may not contain / . # $ [ ] or control characters");
}

TEST(DatabaseKeys, AcceptsOrdinaryNamesVerbatim) {
  for (const char* key : {"player4908", "Player", "রহিম", "a b", "x_y-z", "O'Brien", "a@b"}) EXPECT_EQ(KeyProblem(key), "") << key;
}

TEST(DatabaseKeys, PathsSplitAndJoin) {
  EXPECT_EQ(SplitPath("users"), (std::vector<std::string>{"users"}));
  EXPECT_EQ(SplitPath("/leaderboard//a/score/"), (std::vector<std::string>{"leaderboard", "a", "score"}));
  EXPECT_TRUE(SplitPath("").empty());
  EXPECT_EQ(JoinPath({"users", "id", "username"}), "users/id/username");
  EXPECT_EQ(PathProblem({"users", "a.b"}), KeyProblem("a.b"));
}
