/*
 * Builds snapshots from literal JSON with FromJson and checks what a reader gets back: key,
 * existence, values, children and raw JSON text. A snapshot can be walked through Children, which
 * hands out child snapshots, or through Node, which visits the same entries in place, and both
 * must give the same byte order of keys. A null JSON value makes an absent node, while an empty
 * text makes a present one.
 */
#include "services/client/DataSnapshot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace services;
using nlohmann::json;

TEST(DataSnapshot, ExposesKeyValueChildrenInKeyOrderAndRawJson) {
  auto snap = DataSnapshot::FromJson("leaderboard", json{{"bob", {{"score", 50}}}, {"Amy", {{"score", 80}}}, {"ab", {{"score", -3}}}});
  ASSERT_TRUE(snap.Exists());
  EXPECT_EQ(snap.Key(), "leaderboard");
  auto children = snap.Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].Key(), "Amy");  // bytes: upper case first
  EXPECT_EQ(children[1].Key(), "ab");
  EXPECT_EQ(children[2].Key(), "bob");
  EXPECT_EQ(children[1].Child("score").Value().ToString(), "-3");
  EXPECT_EQ(children[0].Child("score").Value().AsInteger(), 80);
  EXPECT_EQ(snap.GetRawJsonValue(), R"({"Amy":{"score":80},"ab":{"score":-3},"bob":{"score":50}})");
  // The same nodes in place.
  std::vector<std::string> walked;
  snap.Node().ForEachChild(
      [&](DataNode entry) { walked.push_back(std::string(entry.Key()) + "=" + entry.Child("score").ToString()); });
  EXPECT_EQ(walked, (std::vector<std::string>{"Amy=80", "ab=-3", "bob=50"}));
  // "zed" does not exist, yet it can be asked for a child of its own and just gives another absent
  // node, so lookups chain without a check at each step.
  EXPECT_FALSE(snap.Node().Child("zed").Child("score").Exists());
}

TEST(DataSnapshot, AnAbsentNodeHasNoValueNoChildrenAndNoJson) {
  DataSnapshot none = DataSnapshot::FromJson("x", json());
  EXPECT_FALSE(none.Exists());
  EXPECT_TRUE(none.Value().IsNull());
  EXPECT_EQ(none.Value().ToString(), "");
  EXPECT_FALSE(none.GetRawJsonValue().has_value());
  EXPECT_TRUE(none.Children().empty());
  EXPECT_FALSE(none.Child("y").Exists());
  EXPECT_EQ(none.Child("y").Key(), "y");
}

TEST(DataSnapshot, TheEmptyTextExistsAndReadsAsEmptyText) {
  DataSnapshot marker = DataSnapshot::FromJson("player4908", json(""));
  EXPECT_TRUE(marker.Exists());
  EXPECT_TRUE(marker.Value().IsText());
  EXPECT_EQ(marker.Value().ToString(), "");
  EXPECT_EQ(marker.GetRawJsonValue(), "\"\"");
}

TEST(DataSnapshot, BytesThatAreNotUtf8AreWrittenOutAsReplacementCharacters) {
  auto snap = DataSnapshot::FromJson("score", json{{"\xFF", "a\xFE"}});
  // EF BF BD is U+FFFD in UTF-8. The lone FF in the key and the lone FE in the text each turn into
  // one such character.
  EXPECT_EQ(snap.GetRawJsonValue(), "{\"\xEF\xBF\xBD\":\"a\xEF\xBF\xBD\"}");
  EXPECT_EQ(snap.Value().ToString(), *snap.GetRawJsonValue());
  EXPECT_EQ(snap.Child("\xFF").Value().ToString(), "a\xFE");  // the text itself as stored
}
