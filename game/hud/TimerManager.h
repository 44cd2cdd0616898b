#pragma once
// The level's countdown: started with the level's time, advanced by the level script each frame,
// shown as minutes and seconds; running out shows the level-fail screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
class Text;
}

class TimerManager : public engine::Component {
  MV_COMPONENT(TimerManager)
 public:
  engine::Ref<engine::Text> _TimerText;
  engine::Ref<engine::GameObject> _TimerContainer;
  float timeRemaining = 0.0f;
  // Set only on construction: a stopped or run-out countdown stays stopped for the scene's life.
  bool timerRunning = true;
  static inline engine::Ref<TimerManager> Instance;

  void StartTimer(float levelTime);
  void UpdateTimer();
  void StopTimer();
  void UpdateTimerUI();

  static void Describe(engine::TypeBuilder<TimerManager>& t);

 protected:
  void OnCreate() override;
};
