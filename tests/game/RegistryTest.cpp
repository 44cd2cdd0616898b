// Every component the game declares can be named by scene files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/scene/ComponentRegistry.h"
#include "game/GameComponents.h"

namespace {

// Searches the text of the game's headers for component declarations and looks each name up in a
// filled registry, so a component declared but not registered fails with its name and header.
TEST(RegistryTest, EveryGameComponentIsRegistered) {
  engine::ComponentRegistry registry;
  RegisterGameComponents(registry);
  const std::regex declared(R"(MV_COMPONENT\((\w+)\))");
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(MV_SOURCE_DIR "/game")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    for (std::sregex_iterator m(source.begin(), source.end(), declared), end; m != end; ++m, ++found)
      EXPECT_NE(registry.Find((*m)[1].str()), nullptr) << (*m)[1] << " in " << entry.path().filename();
  }
  // Guards against a search that matches nothing, which would pass without checking a single name.
  EXPECT_GT(found, 10);
}

}  // namespace
