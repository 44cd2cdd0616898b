#pragma once
// The frame's draw list: every visible model part of the scene as an instance (world matrix and
// colour), grouped into batches that share a mesh and a material, so that each batch is one
// instanced draw. Opaque batches come first; see-through ones follow, farthest first. The
// queue keeps its storage between frames, so a steady scene costs no allocation.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace engine {

class World;

struct DrawInstance {
  Mat4 model;
  Color color;
};

enum class Material : uint8_t { Opaque, Transparent };

struct Batch {
  Primitive mesh;
  Material material;
  uint32_t first;   // into Instances()
  uint32_t count;
};

struct BlobShadow {
  Vec3 ground;      // centre of the disc
  float radius;
};

struct CullVolume {
  Vec3 eye;
  float maxDistance;
  const Mat4* viewProjection = nullptr;  // nullptr: distance only
  uint32_t hiddenLayers = 0;             // objects on these layers (one bit each) are left out
};

class RenderQueue {
 public:
  RenderQueue();
  // Collects the enabled MeshRenderers of objects active in the scene. With shadowCasters, only
  // renderers that cast shadows are taken.
  void Build(const World& world, const CullVolume& volume, bool shadowCasters = false);

  std::span<const DrawInstance> Instances() const { return instances_; }
  std::span<const Batch> Batches() const { return batches_; }
  std::span<const BlobShadow> Blobs() const { return blobs_; }
  size_t CulledRenderers() const { return culled_; }

 private:
  struct Item {
    uint64_t key;      // material, mesh, then far-to-near for see-through items
    DrawInstance instance;
  };
  std::vector<Item> items_;
  std::vector<DrawInstance> instances_;
  std::vector<Batch> batches_;
  std::vector<BlobShadow> blobs_;
  size_t culled_ = 0;
};

}  // namespace engine
