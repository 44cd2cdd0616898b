/*
 * Turns five parameters into blend weights, a shared foot cycle and animation events. The setters
 * and getters go through Set and Get, which look a parameter up by hash and check its type, while
 * Evaluate reads the same array by fixed index. OnEnable hooks Evaluate into the world's
 * AfterRoutines phase. Evaluate first settles the ground, air or landing state, and only in
 * locomotion goes on to blend, advance the cycle and raise footsteps.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::string_view kSpeed = "Speed";
constexpr std::string_view kMotionSpeed = "MotionSpeed";
constexpr std::string_view kGrounded = "Grounded";
constexpr std::string_view kJump = "Jump";
constexpr std::string_view kFreeFall = "FreeFall";

// Where in its cycle a walk or run clip puts a foot down.
constexpr float kFootfalls[] = {0.25f, 0.75f};

// The range excludes `from` and includes `to`, so a mark hit exactly counts in one step and not
// again in the next. Going from 0.9 to 0.3 is taken as a wrap, and the mark 0.25 is crossed
// because it is at most 0.3.
bool Crossed(float from, float to, float mark) {
  // `to` may have wrapped past 1.
  return to >= from ? (mark > from && mark <= to) : (mark > from || mark <= to);
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast stops a char above 127 from being sign-extended, which would make the hash depend
    // on whether the platform's char is signed.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// The order matters, since Evaluate reads these entries by position, 0 to 4. Bools share the float
// field as 0 or 1.
Animator::Animator()
    : params_{{{kSpeed, StringToHash(kSpeed), false, 0.0f},
               {kMotionSpeed, StringToHash(kMotionSpeed), false, 1.0f},
               {kGrounded, StringToHash(kGrounded), true, 1.0f},
               {kJump, StringToHash(kJump), true, 0.0f},
               {kFreeFall, StringToHash(kFreeFall), true, 0.0f}}} {}

// ---- parameters -------------------------------------------------------------------------------

Animator::Parameter* Animator::Find(int id) {
  for (Parameter& p : params_)
    if (p.id == id) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const { return const_cast<Animator*>(this)->Find(id); }

void Animator::Set(int id, std::string_view nameForLog, bool isBool, float value) {
  Parameter* p = Find(id);
  if (!p) {
    Console::Warning(nameForLog.empty() ? "Parameter hash " + std::to_string(id) + " does not exist."
                                        : "Parameter '" + std::string(nameForLog) + "' does not exist.");
    return;
  }
  if (p->isBool != isBool) {
    Console::Warning("Parameter '" + std::string(p->name) + "' is not a " + (isBool ? "bool" : "float") + ".");
    return;
  }
  p->value = value;
}

float Animator::Get(int id, bool isBool) const {
  const Parameter* p = Find(id);
  // An unknown id or a parameter of the other type reads as 0, or false, without the warning that
  // Set logs.
  return p && p->isBool == isBool ? p->value : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) { Set(StringToHash(name), name, false, value); }
void Animator::SetFloat(int id, float value) { Set(id, {}, false, value); }
void Animator::SetBool(std::string_view name, bool value) { Set(StringToHash(name), name, true, value ? 1.0f : 0.0f); }
void Animator::SetBool(int id, bool value) { Set(id, {}, true, value ? 1.0f : 0.0f); }
float Animator::GetFloat(std::string_view name) const { return Get(StringToHash(name), false); }
float Animator::GetFloat(int id) const { return Get(id, false); }
bool Animator::GetBool(std::string_view name) const { return Get(StringToHash(name), true) != 0.0f; }
bool Animator::GetBool(int id) const { return Get(id, true) != 0.0f; }

// ---- playing ----------------------------------------------------------------------------------

void Animator::OnEnable() {
  // The callback captures `this`, so the hook has to be removed again in OnDisable through the
  // kept id.
  hook_ = GetGameObject().GetWorld().AddPhaseHook(FramePhase::AfterRoutines, [this] {
    Evaluate(GetGameObject().GetWorld().GetClock().DeltaTime());
  });
}

void Animator::OnDisable() {
  GetGameObject().GetWorld().RemovePhaseHook(hook_);
  hook_ = 0;
}

void Animator::Raise(std::string_view function, std::string_view clip, float weight) {
  const AnimationEvent event{function, clip, weight};
  GameObject& o = GetGameObject();
  // The count and the animator's own state are read again on each pass, because a receiver may
  // change the components or disable this animator while it handles the event.
  for (size_t i = 0; i < o.ComponentCount() && IsActiveAndEnabled(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->IsAlive()) continue;
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) Guarded(c, [&] { receiver->OnAnimationEvent(event); });
  }
}

void Animator::Evaluate(float seconds) {
  const bool grounded = params_[2].value != 0.0f;
  const bool airborne = params_[3].value != 0.0f || params_[4].value != 0.0f;

  // This also applies while landing, so a new jump cuts the landing short. A cleared Grounded
  // without Jump or FreeFall leaves the state as it is.
  if (state_ != State::InAir && !grounded && airborne) state_ = State::InAir;
  if (state_ == State::InAir) {
    if (!grounded) return;
    state_ = State::Landing;
    landingLeft_ = landingSeconds;
    Raise("OnLand", "JumpLand", 1.0f);
    return;
  }
  if (state_ == State::Landing) {
    landingLeft_ -= seconds;
    if (landingLeft_ > 0) return;
    state_ = State::Locomotion;
  }

  // Idle - walk - run, linear between their speeds.
  float speed = std::max(params_[0].value, 0.0f);
  // The lower bounds protect the divisions below from a walkSpeed of 0 or a runSpeed that is not
  // above walkSpeed.
  float walk = std::max(walkSpeed, 1e-3f), run = std::max(runSpeed, walk + 1e-3f);
  if (speed <= walk) {
    float w = speed / walk;
    weights_ = {1.0f - w, w, 0.0f};
  } else {
    // With the default speeds, 3 m/s gives r = 1 / 3.335, about 0.3, so walk weighs 0.7 and run
    // 0.3.
    float r = std::min((speed - walk) / (run - walk), 1.0f);
    weights_ = {0.0f, 1.0f - r, r};
  }
  // The rate is in cycles per second. For 0.7 walk and 0.3 run with the default lengths it is 0.7
  // / 1.0 + 0.3 / 0.7, about 1.13.
  float rate = weights_[0] / std::max(idleCycleSeconds, 1e-3f) + weights_[1] / std::max(walkCycleSeconds, 1e-3f) +
               weights_[2] / std::max(runCycleSeconds, 1e-3f);
  float before = cycle_;
  cycle_ += rate * std::max(params_[1].value, 0.0f) * seconds;
  // Whole turns are dropped here, so one evaluation meets each footfall mark at most once, however
  // long the step.
  cycle_ -= std::floor(cycle_);
  if (cycle_ == before) return;
  for (float mark : kFootfalls) {
    if (!Crossed(before, cycle_, mark)) continue;
    if (weights_[1] > 0) Raise("OnFootstep", "Walk", weights_[1]);
    if (weights_[2] > 0) Raise("OnFootstep", "Run", weights_[2]);
  }
}

}  // namespace engine
