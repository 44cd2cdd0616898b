// Everything under content/ loads through the game's own loaders: every scene of the build list,
// every template and every sprite, with no console error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "tests/support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// The stem of each file in a content folder with the given extension.
std::vector<std::string> Names(const char* folder, const char* extension) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(MV_CONTENT_DIR) / folder))
    if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct ContentLoadTest : mvtest::HeadlessGame {};

TEST_F(ContentLoadTest, EverySceneOfTheBuildListLoads) {
  auto files = Names("scenes", ".json");
  ASSERT_FALSE(files.empty());
  for (size_t index = 0; index < files.size(); ++index) {
    // Build indices run from 0 without a gap: "<index>-<name>".
    ASSERT_EQ(files[index].rfind(std::to_string(index) + "-", 0), 0u) << files[index];
    EXPECT_TRUE(Runtime().Scenes().LoadNow(static_cast<int>(index))) << files[index];
    StepFrames(2);
  }
  // This test runs without the hosted services; the components that need them say so and go on.
  std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  std::erase(errors, "Hosted services are not available: the game runs without a services runtime");
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ContentLoadTest, EveryTemplateAndSpriteLoads) {
  for (const auto& name : Names("templates", ".json")) {
    try {
      Runtime().Assets().Get<engine::Template>(name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  for (const auto& name : Names("sprites", ".png")) EXPECT_NO_THROW(Runtime().Assets().Get<engine::Sprite>(name)) << name;
}

}  // namespace
