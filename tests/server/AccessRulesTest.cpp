/*
 * Checks the access rules as plain function calls, without a server or a database: a path, a value
 * and the caller's account id go in, and an Access comes out. For a write that answer need not be
 * a final yes, since values such as ReserveName or SetScore name what the database still has to
 * check. The first test runs a table of writes through WriteAccess as account u1, and the second
 * asks ReadAccess about single paths, signed in and signed out.
 */
#include "server/api/AccessRules.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using services::WriteValue;

// The account is not part of a row, because the whole table runs as u1; a rule for another caller
// needs its own line after the loop.
struct Case {
  const char* what;
  std::vector<std::string> path;
  WriteValue value;
  bool ifAbsent;
  Access expected;
};

TEST(AccessRulesTest, WritesAreSortedIntoWhatTheDatabaseMustCheck) {
  const std::optional<std::string> me = "u1";
  const Case cases[] = {
      {"reserve a name", {"usernames", "ann"}, std::string(""), false, Access::ReserveName},
      {"reserve a name if absent", {"usernames", "ann"}, std::string(""), true, Access::ReserveName},
      {"a name holds only \"\"", {"usernames", "ann"}, std::string("x"), false, Access::Denied},
      {"a name holds no integer", {"usernames", "ann"}, int32_t{1}, false, Access::Denied},
      {"free a name", {"usernames", "ann"}, std::monostate{}, false, Access::ReleaseName},
      {"nothing below a name", {"usernames", "ann", "x"}, std::string(""), false, Access::Denied},
      {"not the whole of usernames", {"usernames"}, std::monostate{}, false, Access::Denied},
      {"a score", {"leaderboard", "ann", "score"}, int32_t{5}, false, Access::SetScore},
      {"a score is an integer", {"leaderboard", "ann", "score"}, std::string("5"), false, Access::Denied},
      {"no score deleted", {"leaderboard", "ann", "score"}, std::monostate{}, false, Access::Denied},
      {"no whole entry", {"leaderboard", "ann"}, int32_t{5}, false, Access::Denied},
      {"no other child of an entry", {"leaderboard", "ann", "level"}, int32_t{5}, false, Access::Denied},
      {"own record", {"users", "u1", "saved"}, int32_t{5}, false, Access::Open},
      {"own record as a whole", {"users", "u1"}, std::monostate{}, false, Access::Open},
      {"own user name", {"users", "u1", "username"}, std::string("ann"), false, Access::ClaimName},
      {"another's record", {"users", "u2", "username"}, std::string("ann"), false, Access::Denied},
      {"all of users", {"users"}, std::monostate{}, false, Access::Denied},
      {"another top-level node", {"other", "x"}, int32_t{1}, false, Access::Denied},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteAccess(c.path, c.value, c.ifAbsent, me), c.expected) << c.what;
  // The table has this path as Open for u1, so the missing account is what denies it here.
  EXPECT_EQ(WriteAccess({"users", "u1", "saved"}, int32_t{1}, false, std::nullopt), Access::Denied) << "signed out";
}

TEST(AccessRulesTest, ReadsOfNamesAndTheLeaderboardAreOpenAndRecordsOnlyToTheirAccount) {
  const std::optional<std::string> me = "u1";
  EXPECT_EQ(ReadAccess({"usernames", "ann"}, std::nullopt), Access::Open);
  // Anyone may look up a single name, but listing them all is denied even to an account.
  EXPECT_EQ(ReadAccess({"usernames"}, me), Access::Denied);
  EXPECT_EQ(ReadAccess({"leaderboard"}, std::nullopt), Access::Open);
  EXPECT_EQ(ReadAccess({"leaderboard", "ann", "score"}, std::nullopt), Access::Open);
  EXPECT_EQ(ReadAccess({"users", "u1", "username"}, me), Access::Open);
  EXPECT_EQ(ReadAccess({"users", "u2"}, me), Access::Denied);
  EXPECT_EQ(ReadAccess({"users", "u1"}, std::nullopt), Access::Denied);
  EXPECT_EQ(ReadAccess({"users"}, me), Access::Denied);
  EXPECT_EQ(ReadAccess({"other"}, me), Access::Denied);
}

}  // namespace
}  // namespace server
