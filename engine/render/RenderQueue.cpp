/*
 * Turns the world's mesh renderers into sorted instances and batches for one view. Build filters
 * and culls whole renderers, makes one keyed item per part of each survivor, sorts the items, then
 * copies them out, opening a batch wherever mesh or material changes. Each Build replaces the last
 * result, so spans taken earlier must not be used after it.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/View.h"

namespace engine {

RenderQueue::RenderQueue() {
  items_.reserve(1024);
  instances_.reserve(1024);
  batches_.reserve(64);
  blobs_.reserve(32);
}

void RenderQueue::Build(const World& world, const CullVolume& volume, bool shadowCasters) {
  items_.clear();
  instances_.clear();
  batches_.clear();
  blobs_.clear();
  culled_ = 0;
  std::optional<Frustum> frustum;
  if (volume.viewProjection) frustum.emplace(*volume.viewProjection);

  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* object = world.ObjectAt(i);
    if (!object->ActiveInHierarchy() || !object->IsAlive()) continue;
    const int layer = object->Layer();
    // The range test keeps the shift defined; a layer outside 0..31 cannot be hidden.
    if (layer >= 0 && layer < 32 && (volume.hiddenLayers >> layer) & 1u) continue;
    const MeshRenderer* r = object->GetComponent<MeshRenderer>();
    if (!r || !r->Enabled() || !r->GetModel()) continue;
    if (shadowCasters && !r->CastsShadows()) continue;
    const Model& model = *r->GetModel();
    const Mat4 toWorld = object->GetTransform().LocalToWorld();

    Vec3 centre = Vec3(toWorld * Vec4((model.boundsMin + model.boundsMax) * 0.5f, 1));
    // The largest axis scale keeps the culling sphere big enough under uneven scaling: (1, 3, 1)
    // uses 3.
    float scale = std::max({glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])), glm::length(Vec3(toWorld[2]))});
    float radius = glm::length(model.boundsMax - model.boundsMin) * 0.5f * scale;
    float distance = glm::length(centre - volume.eye);
    // Measured to the sphere's near side, so with a limit of 250 a radius of 20 at distance 260
    // stays.
    if (distance - radius > volume.maxDistance || (frustum && !frustum->IntersectsSphere(centre, radius))) {
      ++culled_;
      continue;
    }
    if (r->BlobShadow() && !shadowCasters) {
      Vec3 foot = Vec3(toWorld * Vec4((model.boundsMin.x + model.boundsMax.x) * 0.5f, model.boundsMin.y,
                                    (model.boundsMin.z + model.boundsMax.z) * 0.5f, 1));
      Vec3 extent = (model.boundsMax - model.boundsMin) * scale;
      // Lifted 0.02 so the disc does not lie in the same plane as the ground.
      blobs_.push_back({foot + Vec3(0, 0.02f, 0), 0.6f * std::max(extent.x, extent.z)});
    }
    const Color tint = r->GetColor();
    for (const ModelPart& part : model.parts) {
      Color c = part.color;
      if (part.tinted) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
      if (c.a <= 0) continue;
      // Shadow passes treat every remaining part as opaque, so they batch by mesh alone.
      bool clear = c.a < 0.999f && !shadowCasters;
      // Bit 40 puts see-through items last and bits 32 to 39 group by mesh, so the distance below
      // orders items only within one mesh.
      uint64_t key = (static_cast<uint64_t>(clear) << 40) | (static_cast<uint64_t>(part.mesh) << 32);
      if (clear) {
        // Far first: invert the distance into the low bits.
        float d = std::min(distance, 65535.0f);
        // Distance in 1/65536 steps; the clamp to 65535 keeps the product within 32 bits.
        key |= 0xFFFFFFFFu - static_cast<uint32_t>(d * 65536.0f);
      }
      items_.push_back({key, {toWorld * part.local, c}});
    }
  }

  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  for (const Item& item : items_) {
    auto mesh = static_cast<Primitive>((item.key >> 32) & 0xFF);
    auto material = (item.key >> 40) ? Material::Transparent : Material::Opaque;
    if (batches_.empty() || batches_.back().mesh != mesh || batches_.back().material != material)
      batches_.push_back({mesh, material, static_cast<uint32_t>(instances_.size()), 0});
    ++batches_.back().count;
    instances_.push_back(item.instance);
  }
}

}  // namespace engine
