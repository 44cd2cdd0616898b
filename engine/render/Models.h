#pragma once
// Models: the primitives and the composite models built from them (house, tree, boat, bucket,
// solar panel, wind turbine and its rotor, the six parts of the rain-water collector and the
// whole collector, flower, person). Composite models stand on the ground at their origin and
// face +Z; a part marked tinted takes the renderer's colour, the others keep their own.
// The wind turbine's rotor is a model of its own so that a child object can spin it about Z.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace engine {

struct ModelPart {
  Primitive mesh;
  Mat4 local;
  Color color;
  bool tinted;
};

struct Model {
  std::string_view name;
  std::vector<ModelPart> parts;
  // Bounds of every part in model space, for culling and blob shadows.
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};
};

// A primitive's name ("box") or a composite model's name ("wind-turbine"); nullptr if unknown.
const Model* FindModel(std::string_view name);

}  // namespace engine
