// The JSON tree of the embedded backend.

#include <gtest/gtest.h>

#include <fstream>

#include "services/client/DatabaseKeys.h"
#include "services/embedded/TreeStore.h"
#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;
using testing_support::Await;

namespace {

// Writes and reads the embedded backend's JSON tree through database references, as the game does,
// and compares the snapshots or their raw JSON. Each test gets its own runtime from the fixture,
// and Set, Get and At wait for the request and check it, so a test's steps run strictly one after
// another unless it starts tasks itself. Tests of refused writes take RootJson() before and after,
// which shows that the whole tree is unchanged and not just the node in question.
class Tree : public ::testing::Test {
 protected:
  DatabaseReference Root() { return runtime->DefaultDatabase().RootReference(); }
  DatabaseReference At(std::string_view path) { return runtime->DefaultDatabase().GetReference(path); }
  // A failed ASSERT_TRUE returns from this helper only; the failure is recorded and the test goes
  // on.
  void Set(std::string_view path, auto value) { ASSERT_TRUE(Await(At(path).SetValueAsync(value)).IsCompletedSuccessfully()); }
  // A failed read is recorded and gives an empty snapshot, so Result() is not taken from a faulted
  // task.
  DataSnapshot Get(const DatabaseReference& ref) {
    auto t = Await(ref.GetValueAsync());
    EXPECT_TRUE(t.IsCompletedSuccessfully()) << t.ExceptionText();
    return t.IsCompletedSuccessfully() ? t.Result() : DataSnapshot();
  }
  // The placeholder lets an empty tree be compared too, since GetRawJsonValue() has no value
  // there.
  std::string RootJson() { return Get(Root()).GetRawJsonValue().value_or("<none>"); }
  testing_support::ServicesTestRuntime runtime;
};

TEST_F(Tree, StoresTextIntegersAndTheEmptyMarker) {
  Set("users/u1/username", "Ana");
  // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
  // int32_t. It must come back with every digit and still as an integer.
  Set("leaderboard/Ana/score", int32_t{-2147483647 - 1});
  Set("usernames/player4908", "");

  auto name = Get(At("users").Child("u1").Child("username"));
  EXPECT_EQ(name.Key(), "username");
  EXPECT_EQ(name.Value().ToString(), "Ana");
  EXPECT_EQ(Get(At("leaderboard/Ana/score")).Value().ToString(), "-2147483648");
  EXPECT_TRUE(Get(At("leaderboard/Ana/score")).Value().IsInteger());
  // An empty string is a value: the marker exists and reads as "", while a key that was not
  // written has neither existence nor JSON.
  auto marker = Get(At("usernames").Child("player4908"));
  EXPECT_TRUE(marker.Exists());
  EXPECT_EQ(marker.Value().ToString(), "");

  auto absent = Get(At("usernames").Child("player100"));
  EXPECT_FALSE(absent.Exists());
  EXPECT_FALSE(absent.GetRawJsonValue());
  EXPECT_EQ(Get(At("users/u1")).GetRawJsonValue(), R"({"username":"Ana"})");
}

TEST_F(Tree, ChildrenComeInKeyOrderAndAReadLoadsOnlyItsSubtree) {
  // The names tell key order from path order. '-' sorts before '/', so by whole path "ab-c/score"
  // would come before "ab/score", yet the key "ab" must precede "ab-c". Capitals sort before small
  // letters, and the Bengali name comes last because its UTF-8 bytes are all above ASCII.
  for (const char* name : {"bob", "Amy", "ab-c", "ab", "ab0", "চাঁদ"}) Set(std::string("leaderboard/") + name + "/score", 1);
  // '0' is the character right after '/', so this key lies just past every path that begins with
  // "leaderboard/". An upper bound that reached too far would bring it into the read.
  Set("leaderboard0", "sibling");
  Set("users/x/username", "x");

  auto board = Get(At("leaderboard"));
  std::vector<std::string> keys;
  for (const auto& child : board.Children()) keys.emplace_back(child.Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Amy", "ab", "ab-c", "ab0", "bob", "চাঁদ"}));
  EXPECT_EQ(board.GetRawJsonValue()->find("sibling"), std::string::npos);
  EXPECT_EQ(board.GetRawJsonValue()->find("users"), std::string::npos);
}

TEST_F(Tree, TheSubtreeReadSearchesThePathIndexInsteadOfScanning) {
  auto connection = runtime.Backend().GetStore().Acquire();
  // Only the plan is asked for, so the parameters can stay unbound. Column 3 is SQLite's
  // description of the step: SEARCH means an index or key lookup, SCAN a walk over the whole
  // table.
  auto plan = connection->Prepare("EXPLAIN QUERY PLAN SELECT path, value FROM nodes WHERE path > ?1 AND path < ?2");
  ASSERT_TRUE(plan.Step());
  EXPECT_NE(plan.Text(3).find("SEARCH"), std::string::npos) << plan.Text(3);
}

TEST_F(Tree, AWriteReplacesTheWholeNodeAndNothingDeletesIt) {
  Set("users/u1/username", "Ana");
  Set("users/u1/extra", 5);
  Set("users/u1", "flat");  // the subtree goes
  EXPECT_EQ(Get(At("users/u1")).GetRawJsonValue(), R"("flat")");
  Set("users/u1/username", "Ana");  // the leaf on the way becomes an object
  EXPECT_EQ(Get(At("users")).GetRawJsonValue(), R"({"u1":{"username":"Ana"}})");

  Set("users/u2/username", "Bo");
  // Setting null removes the node, as RemoveValueAsync() does below; the sibling u2 has to stay.
  ASSERT_TRUE(Await(At("users/u1").SetValueAsync(nullptr)).IsCompletedSuccessfully());
  EXPECT_EQ(Get(At("users")).GetRawJsonValue(), R"({"u2":{"username":"Bo"}})");
  ASSERT_TRUE(Await(At("users/u2/username").RemoveValueAsync()).IsCompletedSuccessfully());
  EXPECT_FALSE(Get(At("users")).Exists());  // an object with no children is no node
  // Removing what is not there counts as success.
  ASSERT_TRUE(Await(At("nothing/here").RemoveValueAsync()).IsCompletedSuccessfully());
}

TEST_F(Tree, AWriteOnlyWhereNoNodeIsSucceedsOnceAndChangesNothingOtherwise) {
  Set("usernames/Rahim", "");
  Set("users/u1/username", "Ana");
  const std::string before = RootJson();
  // The three paths are a leaf with an empty value, an object and that object's parent. Each
  // counts as an existing node, even the one whose value is "".
  for (const char* taken : {"usernames/Rahim", "users/u1", "users"}) {
    auto t = Await(At(taken).SetValueIfAbsentAsync("x"));
    ASSERT_TRUE(t.IsFaulted()) << taken;
    EXPECT_EQ(t.Exception()->BaseError().Code(), static_cast<int>(DatabaseError::AlreadyExists));
    EXPECT_NE(t.ExceptionText().find(std::string("\"") + taken + "\" already exists"), std::string::npos) << t.ExceptionText();
  }
  EXPECT_EQ(RootJson(), before);

  // Many writers at once, as two game processes registering one name: exactly one gets it.
  std::vector<Task<void>> racing;
  // The tasks are collected before any is awaited, so the eight requests can overlap. Awaiting
  // inside this loop would run them one by one and test no race.
  for (int i = 0; i < 8; ++i) racing.push_back(At("usernames/Karim").SetValueIfAbsentAsync(""));
  int won = 0;
  for (auto& t : racing) won += Await(t).IsCompletedSuccessfully() ? 1 : 0;
  EXPECT_EQ(won, 1);
  EXPECT_TRUE(Get(At("usernames/Karim")).Exists());
}

TEST_F(Tree, ARefusedKeyFailsTheRequestWithAClearTextAndWritesNothing) {
  Set("leaderboard/Ana/score", 10);
  const std::string before = RootJson();
  // Besides the reserved characters, the list has control characters, the empty key, a byte that
  // is not valid UTF-8 (FF), a control character in valid UTF-8 (C2 85 is U+0085) and a key one
  // byte over the limit.
  const std::string refused[] = {"a/b", "a.b", "a#b", "a$b", "a[b", "a]b", "a\x01z", "a\x7f", "", "a\xFF", "a\xC2\x85",
                                 std::string(kMaxKeyBytes + 1, 'k')};
  for (const std::string& bad : refused) {
    auto ref = At("leaderboard").Child(bad).Child("score");
    // A number, a text and a removal are all tried, since each has to be refused before it touches
    // the tree.
    for (auto t : {Await(ref.SetValueAsync(5)), Await(ref.SetValueAsync("x")), Await(ref.RemoveValueAsync())}) {
      ASSERT_TRUE(t.IsFaulted()) << bad;
      EXPECT_EQ(t.Exception()->BaseError().Source(), ErrorSource::Database);
      EXPECT_EQ(t.Exception()->BaseError().Code(), static_cast<int>(DatabaseError::InvalidKey));
      EXPECT_NE(t.ExceptionText().find("Write of \"leaderboard/"), std::string::npos) << t.ExceptionText();
      EXPECT_NE(t.ExceptionText().find(KeyProblem(bad)), std::string::npos) << t.ExceptionText();
    }
    auto read = Await(At("users").Child(bad).GetValueAsync());
    EXPECT_TRUE(read.IsFaulted()) << bad;
  }
  EXPECT_EQ(RootJson(), before);
}

TEST_F(Tree, ARequestOnADatabaseThatCannotBeOpenedFailsWithTheReason) {
  testing_support::TempDataDir dir;
  // The data folder's path names a regular file, so no database can be created inside it.
  auto blocked = dir.Path() / "file";
  std::ofstream(blocked) << "not a folder";
  engine::LogCapture log;
  ServicesRuntime broken(testing_support::TestSettings(blocked));
  EXPECT_EQ(Await(broken.Readiness().CheckAndFixAsync()).Result(), ReadinessStatus::Other);
  auto t = Await(broken.DefaultDatabase().GetReference("leaderboard").GetValueAsync());
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_NE(t.ExceptionText().find("the embedded backend is not available"), std::string::npos) << t.ExceptionText();
  // The readiness check and the read both meet the failure, but it is logged as one error.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
