/*
 * Builds the table of models on the first lookup and hands out pointers into it. Each model is a
 * list of primitives with ready local matrices; Build adds one model per primitive, then the
 * composites, and last works out bounds from the primitives' meshes. Nothing changes the table
 * afterwards, so a pointer from FindModel stays valid and many renderers can share it.
 */
#include "engine/render/Models.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr Color kWood{0.45f, 0.30f, 0.18f, 1};
constexpr Color kLeaf{0.22f, 0.55f, 0.22f, 1};
constexpr Color kGrey{0.62f, 0.63f, 0.65f, 1};
constexpr Color kWhite{0.92f, 0.92f, 0.92f, 1};
constexpr Color kSkin{0.80f, 0.60f, 0.45f, 1};

// Scale applies first, then rotation, then translation, so scale runs along the part's own axes
// and position is where its centre lands. For a primitive one unit in size the scale is the size:
// a cylinder scaled to 8 at y 4 spans 0 to 8. Angles are in degrees.
ModelPart Part(Primitive p, Vec3 position, Vec3 scale, Color color, bool tinted = false, Vec3 euler = Vec3(0)) {
  Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(QuatFromEuler(euler)) * glm::scale(Mat4(1), scale);
  return {p, m, color, tinted};
}

void Append(std::vector<ModelPart>& to, const std::vector<ModelPart>& parts) { to.insert(to.end(), parts.begin(), parts.end()); }

// The collector's parts share one frame, so six objects at one place make the whole collector.
std::vector<ModelPart> CollectorPlatform() { return {Part(Primitive::Box, {0, 0.15f, 0}, {3.2f, 0.3f, 2.4f}, {0.70f, 0.68f, 0.64f, 1}, true)}; }
// Stands on the platform, whose top is at 0.15 + 0.15 = 0.3: the tank spans 1.1 - 0.8 = 0.3 to
// 1.9, where the lid begins.
std::vector<ModelPart> CollectorTank() {
  return {Part(Primitive::Cylinder, {0.7f, 1.1f, 0.2f}, {1.3f, 1.6f, 1.3f}, {0.22f, 0.45f, 0.75f, 1}, true),
          Part(Primitive::Cylinder, {0.7f, 1.93f, 0.2f}, {1.36f, 0.06f, 1.36f}, {0.15f, 0.32f, 0.55f, 1})};
}
std::vector<ModelPart> CollectorCatcher() {
  std::vector<ModelPart> parts{Part(Primitive::Box, {0, 3.1f, 0}, {3.0f, 0.06f, 2.2f}, {0.78f, 0.80f, 0.83f, 1}, true, {-12, 0, 0})};
  // Half of each height change goes into the centre, so every post's foot stays on the platform at
  // 0.3 while its top follows the tilt. At z 0.95 the centre is 1.84 and the height 3.08, giving
  // 0.3 to 3.38; at z -0.95 the top is 2.62.
  for (float x : {-1.35f, 1.35f})
    for (float z : {-0.95f, 0.95f}) parts.push_back(Part(Primitive::Cylinder, {x, 1.65f + z * 0.2f, z}, {0.1f, 2.7f + z * 0.4f, 0.1f}, kWood));
  return parts;
}
// Cylinders stand along Y, so 90 about Z lays one along X and 90 about X lays one along Z. The
// ends must meet the other collector parts: the third pipe runs from x -0.75, the filter's side,
// to 0.55, where the fourth takes over and enters the tank.
std::vector<ModelPart> CollectorPipes() {
  return {Part(Primitive::Cylinder, {0, 2.78f, -1.15f}, {0.14f, 3.0f, 0.14f}, kGrey, true, {0, 0, 90}),
          Part(Primitive::Cylinder, {-1.0f, 2.4f, -1.15f}, {0.1f, 0.75f, 0.1f}, kGrey, true),
          Part(Primitive::Cylinder, {-0.1f, 1.75f, -1.15f}, {0.1f, 1.3f, 0.1f}, kGrey, true, {0, 0, 90}),
          Part(Primitive::Cylinder, {0.55f, 1.75f, -0.75f}, {0.1f, 0.8f, 0.1f}, kGrey, true, {90, 0, 0})};
}
std::vector<ModelPart> CollectorFilter() {
  return {Part(Primitive::Box, {-1.0f, 1.75f, -1.15f}, {0.5f, 0.55f, 0.5f}, {0.30f, 0.55f, 0.40f, 1}, true),
          Part(Primitive::Box, {-1.0f, 2.05f, -1.15f}, {0.56f, 0.06f, 0.56f}, {0.2f, 0.4f, 0.3f, 1})};
}
std::vector<ModelPart> CollectorFirstFlush() {
  return {Part(Primitive::Cylinder, {-1.45f, 1.6f, -1.15f}, {0.16f, 2.1f, 0.16f}, kWhite, true),
          Part(Primitive::Cylinder, {-1.45f, 0.5f, -1.15f}, {0.22f, 0.1f, 0.22f}, {0.85f, 0.3f, 0.2f, 1}),
          Part(Primitive::Cylinder, {-1.22f, 2.55f, -1.15f}, {0.1f, 0.45f, 0.1f}, kWhite, true, {0, 0, 90})};
}

// Model names are views, so they need storage that outlives the table, such as literals. Add new
// models before the bounds loop, or their bounds stay zero and culling treats them as points.
std::vector<Model> Build() {
  std::vector<Model> models;
  // White and tinted with no transform, so a bare primitive shows exactly the renderer's colour.
  for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
    auto p = static_cast<Primitive>(i);
    models.push_back({PrimitiveName(p), {{p, Mat4(1), Color::White(), true}}});
  }
  // The door and windows reach z -2.06, 0.06 beyond the wall's face at -2, so the surfaces do not
  // fight for depth.
  models.push_back({"house",
                    {Part(Primitive::Box, {0, 1.5f, 0}, {4, 3, 4}, {0.93f, 0.85f, 0.70f, 1}, true),
                     Part(Primitive::Pyramid, {0, 3.9f, 0}, {5.4f, 1.8f, 5.4f}, {0.70f, 0.26f, 0.16f, 1}),
                     Part(Primitive::Box, {0, 0.95f, -2.02f}, {0.9f, 1.9f, 0.08f}, {0.40f, 0.24f, 0.12f, 1}),
                     Part(Primitive::Box, {-1.25f, 1.9f, -2.02f}, {0.8f, 0.8f, 0.08f}, {0.55f, 0.75f, 0.90f, 1}),
                     Part(Primitive::Box, {1.25f, 1.9f, -2.02f}, {0.8f, 0.8f, 0.08f}, {0.55f, 0.75f, 0.90f, 1})}});
  models.push_back({"tree",
                    {Part(Primitive::Cylinder, {0, 1.0f, 0}, {0.35f, 2.0f, 0.35f}, kWood),
                     Part(Primitive::Sphere, {0, 2.9f, 0}, {2.4f, 2.2f, 2.4f}, kLeaf, true),
                     Part(Primitive::Sphere, {0.4f, 3.8f, 0.2f}, {1.5f, 1.4f, 1.5f}, {0.27f, 0.62f, 0.25f, 1}, true)}});
  models.push_back({"boat",
                    {Part(Primitive::Box, {0, 0.2f, 0}, {1.4f, 0.4f, 3.2f}, {0.55f, 0.35f, 0.20f, 1}, true),
                     Part(Primitive::Box, {-0.65f, 0.5f, 0}, {0.1f, 0.3f, 3.2f}, kWood),
                     Part(Primitive::Box, {0.65f, 0.5f, 0}, {0.1f, 0.3f, 3.2f}, kWood),
                     Part(Primitive::Pyramid, {0, 0.35f, 1.9f}, {1.0f, 0.6f, 1.0f}, kWood, false, {90, 45, 0}),
                     Part(Primitive::Box, {0, 0.45f, -0.6f}, {1.3f, 0.08f, 0.35f}, {0.35f, 0.22f, 0.1f, 1})}});
  models.push_back({"bucket",
                    {Part(Primitive::Cylinder, {0, 0.2f, 0}, {0.36f, 0.4f, 0.36f}, {0.30f, 0.50f, 0.80f, 1}, true),
                     Part(Primitive::Cylinder, {0, 0.41f, 0}, {0.39f, 0.04f, 0.39f}, {0.2f, 0.35f, 0.6f, 1}),
                     Part(Primitive::Cylinder, {0, 0.52f, 0}, {0.025f, 0.38f, 0.025f}, kGrey, false, {0, 0, 90})}});
  models.push_back({"solar-panel",
                    {Part(Primitive::Cylinder, {0, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, kGrey),
                     Part(Primitive::Box, {0, 1.27f, 0}, {1.7f, 0.04f, 1.1f}, {0.8f, 0.8f, 0.82f, 1}, false, {-30, 0, 0}),
                     Part(Primitive::Box, {0, 1.3f, 0}, {1.6f, 0.05f, 1.0f}, {0.10f, 0.18f, 0.45f, 1}, true, {-30, 0, 0})}});
  models.push_back({"wind-turbine",
                    {Part(Primitive::Cylinder, {0, 0.15f, 0}, {0.9f, 0.3f, 0.9f}, kGrey),
                     Part(Primitive::Cylinder, {0, 4.0f, 0}, {0.35f, 8.0f, 0.35f}, kWhite, true),
                     Part(Primitive::Box, {0, 8.1f, 0.1f}, {0.5f, 0.5f, 1.2f}, kWhite, true)}});
  {
    Model rotor{"wind-turbine-rotor", {Part(Primitive::Sphere, {0, 0, 0}, {0.45f, 0.45f, 0.45f}, kGrey)}};
    for (float angle : {0.0f, 120.0f, 240.0f}) {
      // The offset turns by the same angle as the blade, which keeps the blade radial. Its centre
      // is 1.4 out and its length 2.6, so it runs from 0.1, inside the hub's radius of 0.225, to
      // 2.7.
      Vec3 offset = QuatFromEuler({0, 0, angle}) * Vec3(0, 1.4f, 0);
      rotor.parts.push_back(Part(Primitive::Box, offset, {0.28f, 2.6f, 0.05f}, kWhite, true, {0, 0, angle}));
    }
    models.push_back(std::move(rotor));
  }
  models.push_back({"collector-catcher", CollectorCatcher()});
  models.push_back({"collector-filter", CollectorFilter()});
  models.push_back({"collector-first-flush", CollectorFirstFlush()});
  models.push_back({"collector-pipes", CollectorPipes()});
  models.push_back({"collector-tank", CollectorTank()});
  models.push_back({"collector-platform", CollectorPlatform()});
  {
    Model whole{"rain-water-collector", {}};
    // Calling the same functions as the single models keeps the whole collector identical to its
    // assembled parts.
    for (auto* part : {CollectorCatcher, CollectorFilter, CollectorFirstFlush, CollectorPipes, CollectorTank, CollectorPlatform})
      Append(whole.parts, part());
    models.push_back(std::move(whole));
  }
  models.push_back({"flower",
                    {Part(Primitive::Cylinder, {0, 0.25f, 0}, {0.04f, 0.5f, 0.04f}, kLeaf),
                     Part(Primitive::Sphere, {0.08f, 0.18f, 0}, {0.16f, 0.03f, 0.07f}, kLeaf, false, {0, 0, 20}),
                     Part(Primitive::Sphere, {0, 0.56f, 0}, {0.2f, 0.2f, 0.2f}, {0.95f, 0.40f, 0.60f, 1}, true),
                     Part(Primitive::Sphere, {0, 0.57f, -0.08f}, {0.08f, 0.08f, 0.08f}, {0.98f, 0.85f, 0.2f, 1})}});
  // A capsule is 2 tall before scaling, so its y scale is half its height: the torso's 0.36 gives
  // 0.81 to 1.53, overlapping the legs' top at 0.84 and the head's bottom at 1.49.
  models.push_back({"person",
                    {Part(Primitive::Cylinder, {-0.11f, 0.42f, 0}, {0.16f, 0.84f, 0.16f}, {0.25f, 0.28f, 0.35f, 1}),
                     Part(Primitive::Cylinder, {0.11f, 0.42f, 0}, {0.16f, 0.84f, 0.16f}, {0.25f, 0.28f, 0.35f, 1}),
                     Part(Primitive::Capsule, {0, 1.17f, 0}, {0.5f, 0.36f, 0.32f}, kWhite, true),
                     Part(Primitive::Capsule, {-0.33f, 1.12f, 0}, {0.12f, 0.32f, 0.12f}, kWhite, true),
                     Part(Primitive::Capsule, {0.33f, 1.12f, 0}, {0.12f, 0.32f, 0.12f}, kWhite, true),
                     Part(Primitive::Sphere, {0, 1.64f, 0}, {0.3f, 0.3f, 0.3f}, kSkin),
                     Part(Primitive::Box, {-0.06f, 1.67f, 0.14f}, {0.045f, 0.045f, 0.03f}, {0.1f, 0.1f, 0.1f, 1}),
                     Part(Primitive::Box, {0.06f, 1.67f, 0.14f}, {0.045f, 0.045f, 0.03f}, {0.1f, 0.1f, 0.1f, 1})}});

  // Built only to read their bounds, and indexed by primitive value, so the order must follow the
  // enum.
  std::vector<MeshData> meshes;
  for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) meshes.push_back(BuildPrimitive(static_cast<Primitive>(i)));
  for (auto& m : models) {
    // Starts inverted so that the first corner sets both ends; this relies on each model having a
    // part.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& part : m.parts) {
      const MeshData& mesh = meshes[static_cast<size_t>(part.mesh)];
      // The three bits of c pick max or min for x, y and z, so 5 means max x, min y, max z. A
      // rotated part can have its extreme at any corner, so all eight are transformed. The result
      // encloses the part but may be looser than its true surface.
      for (int c = 0; c < 8; ++c) {
        Vec3 corner((c & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (c & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                    (c & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        Vec3 p = Vec3(part.local * Vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
    m.boundsMin = lo;
    m.boundsMax = hi;
  }
  return models;
}

// A function-local static is built once, on first use, so lookups work however early they happen.
const std::vector<Model>& Models() {
  static const std::vector<Model> models = Build();
  return models;
}

}  // namespace

const Model* FindModel(std::string_view name) {
  for (const auto& m : Models())
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace engine
