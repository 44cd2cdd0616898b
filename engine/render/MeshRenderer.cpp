/*
 * Turns a scene's mesh name into a pointer to a shared model, and binds scene field names to the
 * renderer's members, with the colour going through its setter.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void FieldCodec<const Model*>::Read(const Json& v, const Model*& out, LoadContext& ctx) {
  std::string name;
  ReadString(v, name, ctx);
  const Model* model = FindModel(name);
  if (!model) ctx.Fail("unknown mesh \"" + name + "\"");
  out = model;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::model_)
      .Property("color", &MeshRenderer::SetColor)
      .Field("castShadows", &MeshRenderer::castShadows_)
      .Field("blobShadow", &MeshRenderer::blobShadow_);
}

}  // namespace engine
