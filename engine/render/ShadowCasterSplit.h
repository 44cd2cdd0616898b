#pragma once
// Parts the shadow map's casters into those that stand still, drawn once into a kept map, and
// those that move (a turning rotor, a walking player), drawn each frame into a small map of
// their own. A part is known by its mesh, matrix and colour: one that changes is a new part, so
// a kept part that changes or leaves makes the kept map stale. A moving part that stays the same
// for a while joins the kept ones the next time the kept map is drawn, or makes it be drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderQueue.h"

namespace engine {

class ShadowCasterSplit {
 public:
  // Frames a moving part stays the same before it counts as still.
  static constexpr uint32_t kRestFrames = 10;

  ShadowCasterSplit();
  // This frame's casters; boxChanged: the light's box moved or the map is new, so the kept map
  // must be drawn again. True when it must be drawn (from StillInstances and StillBatches).
  bool Split(std::span<const DrawInstance> instances, std::span<const Batch> batches, bool boxChanged);
  // Forgets the kept map (nothing is drawn in it).
  void Reset() { kept_ = false; }

  // Valid after a Split that returned true.
  std::span<const DrawInstance> StillInstances() const { return still_.instances; }
  std::span<const Batch> StillBatches() const { return still_.batches; }
  std::span<const DrawInstance> MovingInstances() const { return moving_.instances; }
  std::span<const Batch> MovingBatches() const { return moving_.batches; }

 private:
  struct Rest {
    uint64_t key;
    uint32_t frames;  // frames it has stayed the same
  };
  struct Drawn {
    std::vector<DrawInstance> instances;
    std::vector<Batch> batches;
    void Clear();
    void Add(const DrawInstance& instance, Primitive mesh);
  };
  uint32_t RestOf(uint64_t key) const;
  bool Kept(uint64_t key) const;

  bool kept_ = false;
  std::vector<uint64_t> keys_;         // this frame's parts, as given
  std::vector<uint64_t> present_;      // the same, sorted without repeats
  std::vector<uint64_t> keptKeys_;     // the kept map's parts, sorted without repeats
  std::vector<Rest> resting_, nextResting_;  // the moving parts, by key
  Drawn still_, moving_;
};

}  // namespace engine
