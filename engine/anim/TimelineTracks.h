#pragma once
// What a timeline shows over its time, as scene records:
//   "activations": [{ "target": "#boat", "start": 0, "end": 4 }]       active on [start, end]
//   "moves": [{ "target": "#boat", "keys": [{ "time": 0, "position": [0, 0, 0], "rotation": [0, 90, 0] }] }]
//   "signals": [{ "time": 2.5, "call": [{ "target": "#gm/GameManager", "call": "ReachedDestination" }] }]
// Move keys are world placements (Euler degrees), interpolated in between and held outside.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {

struct ActivationClip {
  Ref<GameObject> target;
  float start = 0.0f;
  float end = 0.0f;

  template <class B>
  static void Describe(B& b) {
    MV_FIELDS(b, target, start, end);
  }
};

struct TransformKey {
  float time = 0.0f;
  Vec3 position{0.0f, 0.0f, 0.0f};
  Vec3 rotation{0.0f, 0.0f, 0.0f};

  template <class B>
  static void Describe(B& b) {
    MV_FIELDS(b, time, position, rotation);
  }
};

struct TransformTrack {
  Ref<Transform> target;
  std::vector<TransformKey> keys;  // in increasing time

  template <class B>
  static void Describe(B& b) {
    MV_FIELDS(b, target, keys);
  }
};

struct SignalMarker {
  float time = 0.0f;
  Event call;

  template <class B>
  static void Describe(B& b) {
    MV_FIELDS(b, time, call);
  }
};

}  // namespace engine
