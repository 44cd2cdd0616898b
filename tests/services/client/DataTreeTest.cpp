// A read's flat tree built from sorted paths: children in key order whatever the path order.

#include "services/client/DataTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace services;
using nlohmann::json;

namespace {

// The tree built from the paths in index order (bytewise), each leaf holding its own path.
std::shared_ptr<const DataTree> Build(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  DataTree::Builder builder("root");
  for (const auto& p : paths) builder.AddText(p, p);
  return builder.Finish();
}

// What the same leaves make when inserted one by one into JSON objects (kept in key order).
json Expected(const std::vector<std::string>& paths) {
  json root = json::object();
  for (const auto& p : paths) root[json::json_pointer("/" + p)] = p;
  return root;
}

TEST(DataTree, ChildrenComeInKeyOrderWhereverPathOrderDiffers) {
  const std::vector<std::vector<std::string>> cases = {
      {"player100/score", "player1000/score", "player99/score"},
      {"ab/score", "ab-c/score", "ab0/score", "a b/score"},             // '-' and ' ' sort below '/'
      {"x/ab/v", "x/ab-c/v", "x/ab/w", "x-y/ab/v", "x-y/ab-z/q/r", "x/a"},  // reordered subtrees that hold reordered children
      {"only"},
  };
  for (const auto& paths : cases) {
    auto tree = Build(paths);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->ToJson(0), Expected(paths)) << paths[0];
    EXPECT_EQ(tree->KeyOf(0), "root");
    // Every level walks in key order and its counts agree with the walk.
    for (uint32_t node = 0; node < tree->At(0).subtreeEnd; ++node) {
      std::vector<std::string_view> keys;
      tree->ForEachChild(node, [&](uint32_t child) { keys.push_back(tree->KeyOf(child)); });
      EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
      EXPECT_EQ(keys.size(), tree->At(node).childCount);
    }
  }
}

TEST(DataTree, LeavesHoldTheirValuesAndALeafWithChildrenBecomesAnObject) {
  DataTree::Builder builder("users");
  builder.AddText("a", "was a leaf");
  builder.AddInteger("a/n", -5);
  builder.AddText("b/name", "");
  builder.AddOther("c", "1.5");
  auto tree = builder.Finish();
  EXPECT_EQ(tree->ToJson(0), json::parse(R"({"a": {"n": -5}, "b": {"name": ""}, "c": 1.5})"));
  uint32_t b = tree->Find(0, "b");
  ASSERT_NE(b, DataTree::kNone);
  EXPECT_EQ(tree->TextOf(tree->Find(b, "name")), "");
  EXPECT_EQ(tree->Find(0, "z"), DataTree::kNone);

  EXPECT_FALSE(DataTree::Builder("nothing").Finish());
  DataTree::Builder leaf("score");
  leaf.AddInteger("", 42);
  EXPECT_EQ(leaf.Finish()->ToJson(0), json(42));
}

}  // namespace
