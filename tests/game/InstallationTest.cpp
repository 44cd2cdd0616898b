// Installation spots and the turbine rotor.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/TurbineRotator.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Vec3;

struct TurbineRotatorTest : mvtest::HeadlessGame {
  engine::VirtualClock& Clock() { return dynamic_cast<engine::VirtualClock&>(Runtime().GetClock()); }
};

TEST_F(TurbineRotatorTest, TurnsThirtyDegreesPerSecondOfGameTimeAboutItsOwnAxisAtAnyFrameRate) {
  const struct {
    const char* axis;  // scene field, or nullptr for the default
    Vec3 turnsAbout;   // in the rotor's own space
    float frameSeconds;
    float timeScale;
    float degrees;     // after 3 s of real time
  } cases[] = {
      {nullptr, {0, 1, 0}, 1.0f / 60, 1.0f, 90},
      {"[0, 0, 1]", {0, 0, 1}, 1.0f / 20, 1.0f, 90},
      {"[0, 0, 2]", {0, 0, 1}, 0.5f, 1.0f, 90},
      {"[1, 0, 0]", {1, 0, 0}, 1.0f / 60, 0.5f, 45},
      {"[0, 1, 0]", {0, 1, 0}, 1.0f / 60, 0.0f, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    std::string name = "Rotor" + std::to_string(n++);
    std::string fields = c.axis ? std::string(R"(, "fields": {"axis": )") + c.axis + "}" : "";
    // The rotor sits turned on a hub, so its own axis is not the world's.
    LoadObjects(R"({"objects": [{"id": "hub", "name": "Hub)" + name + R"(", "transform": {"rotation": [0, 90, 30]}},
      {"id": "r", "name": ")" + name + R"(", "parent": "#hub", "transform": {"rotation": [10, 20, 0]},
       "components": [{"type": "TurbineRotator")" + fields + "}]}]}");
    engine::Transform& rotor = Find(name)->GetTransform();
    engine::Quat start = rotor.LocalRotation();
    Clock().SetFrameSeconds(c.frameSeconds);
    Clock().SetTimeScale(c.timeScale);
    StepSeconds(3.0);
    engine::Quat turn = glm::inverse(start) * rotor.LocalRotation();  // in the rotor's own space
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), c.degrees, 0.05f);
    if (c.degrees > 0) {
      EXPECT_NEAR(glm::dot(glm::axis(turn), c.turnsAbout), 1.0f, 1e-4f);
    }
    Find("Hub" + name)->SetActive(false);
  }
}

}  // namespace
