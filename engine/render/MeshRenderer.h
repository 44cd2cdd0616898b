#pragma once
// MeshRenderer: draws its object's transform with a primitive or composite model in a colour.
// Switching the component off (SetEnabled(false), or "enabled": false in a scene) hides it.
//
//   { "type": "MeshRenderer", "fields": { "mesh": "wind-turbine", "color": "#f0f0f0" } }

#include "engine/core/Component.h"
#include "engine/render/Models.h"
#include "engine/scene/Describe.h"

namespace engine {

class MeshRenderer : public Component {
  MV_COMPONENT(MeshRenderer)
 public:
  const Model* GetModel() const { return model_; }
  void SetModel(const Model* model) { model_ = model; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool CastsShadows() const { return castShadows_; }
  // A soft dark disc under the object where the shadow map is off (characters).
  bool BlobShadow() const { return blobShadow_; }
  void SetBlobShadow(bool on) { blobShadow_ = on; }

  static void Describe(TypeBuilder<MeshRenderer>& t);

 private:
  const Model* model_ = FindModel("box");
  Color color_ = Color::White();
  bool castShadows_ = true;
  bool blobShadow_ = false;
};

// Scene files name models by text; an unknown name fails the load.
template <>
struct FieldCodec<const Model*> {
  static void Read(const Json& v, const Model*& out, LoadContext& ctx);
};

}  // namespace engine
