#pragma once
// The animator of a character: named float and bool parameters, and a procedural locomotion
// cycle that they drive.
//
// Parameters: "Speed" (float, metres per second), "MotionSpeed" (float, playback rate, 1),
// "Grounded" (bool, true), "Jump" (bool), "FreeFall" (bool). Setting any other name logs a
// warning and changes nothing. A parameter is reached by name or, faster, by the identifier
// StringToHash gives for the name, resolved once.
//
// Locomotion: on the ground an idle, a walk and a run clip are blended by "Speed" (idle at 0,
// walk at `walkSpeed`, run from `runSpeed` on) and play in step, their shared cycle advancing
// with the weighted clip rates times "MotionSpeed". The walk and run clips raise "OnFootstep"
// twice per cycle, each with its own weight. Once in the air ("Jump" or "FreeFall" set while not
// "Grounded"), the return of "Grounded" plays the landing clip, which raises "OnLand" with weight
// 1. Events go to the AnimationEventReceiver components of the object. The animator runs after
// the frame's each-frame pass and routines, before the late pass.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  MV_COMPONENT(Animator)
 public:
  float walkSpeed = 2.0f;
  float runSpeed = 5.335f;
  float walkCycleSeconds = 1.0f;  // one cycle is two steps
  float runCycleSeconds = 0.7f;
  float idleCycleSeconds = 2.0f;
  float landingSeconds = 0.3f;

  Animator();

  template <class B>
  static void Describe(B& t) {
    t.Field("walkSpeed", &Animator::walkSpeed)
        .Field("runSpeed", &Animator::runSpeed)
        .Field("walkCycleSeconds", &Animator::walkCycleSeconds)
        .Field("runCycleSeconds", &Animator::runCycleSeconds)
        .Field("idleCycleSeconds", &Animator::idleCycleSeconds)
        .Field("landingSeconds", &Animator::landingSeconds);
  }

  // A stable identifier for a parameter name (FNV-1a).
  static int StringToHash(std::string_view name);

  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;

  enum class State { Locomotion, InAir, Landing };
  State CurrentState() const { return state_; }
  // The locomotion blend: idle, walk and run weights (summing to 1) and the shared cycle 0..1.
  float IdleWeight() const { return weights_[0]; }
  float WalkWeight() const { return weights_[1]; }
  float RunWeight() const { return weights_[2]; }
  float CycleTime() const { return cycle_; }

  // Advances by the given seconds; the world does this each frame.
  void Evaluate(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    std::string_view name;
    int id;
    bool isBool;
    float value;
  };
  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  void Set(int id, std::string_view nameForLog, bool isBool, float value);
  float Get(int id, bool isBool) const;
  void Raise(std::string_view function, std::string_view clip, float weight);

  std::array<Parameter, 5> params_;
  std::array<float, 3> weights_{1.0f, 0.0f, 0.0f};
  float cycle_ = 0.0f;
  float landingLeft_ = 0.0f;
  State state_ = State::Locomotion;
  int hook_ = 0;
};

}  // namespace engine
