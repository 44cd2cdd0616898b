#pragma once
// Templates: objects made at run time from files in content/templates/, in the scene format.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Describe.h"

namespace engine {

class ComponentRegistry;
class World;

struct Template {
  static constexpr std::string_view kAssetKind = "template";
  std::string name;
  std::string file;  // for messages
  std::unique_ptr<const Json> document;

  Template();
  ~Template();
};

// Loads "templates/<name>.json" and checks it by building it once, off the scene.
void RegisterTemplateLoader(AssetStore& assets, const ComponentRegistry& registry);

// Makes the template's objects under `parent` (keeping their local placement), at the end of the
// scene order; creation runs now for those active in the scene, start in the next start pass.
// Returns its first root object; on failure logs a console error and returns nullptr.
GameObject* Instantiate(const Template* source, GameObject* parent = nullptr);
GameObject* Instantiate(const Template* source, GameObject* parent, AssetStore& assets,
                        const ComponentRegistry& registry);

}  // namespace engine
