/*
 * Divides shadow casters into a kept set, which needs drawing again only when Split returns true,
 * and moving ones, listed anew on each call. A part is known by a hash of its matrix, colour and
 * mesh, so a change to one of these makes it a new part. New keys wait in resting_ until they have
 * stayed the same for kRestFrames, then join keptKeys_.
 */
#include "engine/render/ShadowCasterSplit.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint64_t KeyOf(const DrawInstance& instance, Primitive mesh) {
  // FNV-1a over the part's bytes and its mesh.
  unsigned char bytes[sizeof(DrawInstance)];
  std::memcpy(bytes, &instance, sizeof bytes);
  uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(mesh);
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

ShadowCasterSplit::ShadowCasterSplit() {
  for (auto* v : {&keys_, &present_, &keptKeys_}) v->reserve(1024);
  resting_.reserve(64);
  nextResting_.reserve(64);
  for (Drawn* d : {&still_, &moving_}) {
    d->instances.reserve(1024);
    d->batches.reserve(64);
  }
}

void ShadowCasterSplit::Drawn::Clear() {
  instances.clear();
  batches.clear();
}

void ShadowCasterSplit::Drawn::Add(const DrawInstance& instance, Primitive mesh) {
  // Only neighbours with the same mesh merge, so input grouped by mesh gives the fewest batches.
  if (batches.empty() || batches.back().mesh != mesh)
    batches.push_back({mesh, Material::Opaque, static_cast<uint32_t>(instances.size()), 0});
  ++batches.back().count;
  instances.push_back(instance);
}

// Needs keptKeys_ sorted, as RestOf needs resting_ sorted.
bool ShadowCasterSplit::Kept(uint64_t key) const { return std::binary_search(keptKeys_.begin(), keptKeys_.end(), key); }

// A key absent from the previous call starts at 0; one seen there gets its old count plus 1.
uint32_t ShadowCasterSplit::RestOf(uint64_t key) const {
  auto it = std::lower_bound(resting_.begin(), resting_.end(), key, [](const Rest& r, uint64_t k) { return r.key < k; });
  return it != resting_.end() && it->key == key ? it->frames + 1 : 0;
}

bool ShadowCasterSplit::Split(std::span<const DrawInstance> instances, std::span<const Batch> batches, bool boxChanged) {
  keys_.resize(instances.size());
  for (const Batch& b : batches)
    for (uint32_t i = b.first; i < b.first + b.count; ++i) keys_[i] = KeyOf(instances[i], b.mesh);
  // Identical instances share a key, so present_ holds it once while keys_ stays parallel to the
  // instances.
  present_.assign(keys_.begin(), keys_.end());
  std::sort(present_.begin(), present_.end());
  present_.erase(std::unique(present_.begin(), present_.end()), present_.end());

  // Every part not in the kept map moves; count how long each has stayed the same.
  nextResting_.clear();
  bool rested = false;
  if (kept_) {
    for (uint64_t key : present_) {
      if (Kept(key)) continue;
      uint32_t frames = RestOf(key);
      rested = rested || frames >= kRestFrames;
      // Walking the sorted present_ leaves this list sorted for RestOf on the next call.
      nextResting_.push_back({key, frames});
    }
  }
  // A kept part that moved or vanished would leave its old shadow behind, so it forces a redraw.
  const bool lost = !std::includes(present_.begin(), present_.end(), keptKeys_.begin(), keptKeys_.end());
  const bool redraw = !kept_ || boxChanged || lost || rested;

  if (redraw) {
    // The kept parts still here, those at rest, and everything when nothing was kept.
    const bool all = !kept_;
    std::erase_if(keptKeys_, [&](uint64_t key) { return !std::binary_search(present_.begin(), present_.end(), key); });
    for (const Rest& r : nextResting_)
      if (all || r.frames >= kRestFrames) keptKeys_.push_back(r.key);
    if (all) keptKeys_ = present_;
    // The keys just added broke the order, and the Kept calls below depend on it.
    std::sort(keptKeys_.begin(), keptKeys_.end());
    std::erase_if(nextResting_, [&](const Rest& r) { return Kept(r.key); });
    kept_ = true;
  }
  resting_.swap(nextResting_);

  // still_ is refilled only on a redraw; when Split returns false it is empty, and the kept map
  // drawn earlier still stands.
  still_.Clear();
  moving_.Clear();
  for (const Batch& b : batches)
    for (uint32_t i = b.first; i < b.first + b.count; ++i) {
      if (!Kept(keys_[i])) {
        moving_.Add(instances[i], b.mesh);
      } else if (redraw) {
        still_.Add(instances[i], b.mesh);
      }
    }
  return redraw;
}

}  // namespace engine
