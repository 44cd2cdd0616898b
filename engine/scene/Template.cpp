/*
 * Loads template files and makes objects from them. The loader parses a file, proves it with a
 * trial build and keeps the document; each Instantiate builds from that document again, so the
 * calls share no objects. Nothing enters the world until a whole build has succeeded.
 */
#include "engine/scene/Template.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Template::Template() = default;
Template::~Template() = default;

void RegisterTemplateLoader(AssetStore& assets, const ComponentRegistry& registry) {
  assets.RegisterLoader<Template>([&assets, &registry](const std::filesystem::path& dir, const std::string& name) {
    static std::set<std::string> loading;  // a template that contains itself would never finish
    std::string file = "templates/" + name + ".json";
    // The names in the set are loads under way: if loading "a" leads to "b" and that leads back to
    // "a", the second insert fails and ends the recursion.
    if (!loading.insert(name).second) throw LoadError(LogSafe(file) + ": template refers to itself");
    // Declared after the insert check, so a refused nested load leaves the outer load's name in
    // place, while a load that throws later still removes its own.
    struct Done {
      std::string n;
      ~Done() { loading.erase(n); }
    } done{name};
    auto t = std::make_unique<Template>();
    t->name = name;
    t->file = file;
    t->document = std::make_unique<const Json>(ReadJsonFile(dir / file, file));
    Staging check;
    LoadContext ctx(file, assets, registry);
    BuildObjects(World::Current(), check, *t->document, ctx);
    return t;
  });
}

GameObject* Instantiate(const Template* source, GameObject* parent, AssetStore& assets,
                        const ComponentRegistry& registry) {
  if (!source) {
    Console::Error("Instantiate: the template is missing");
    return nullptr;
  }
  World& world = World::Current();
  Staging staging;
  LoadContext ctx(source->file, assets, registry);
  std::vector<GameObject*> roots;
  try {
    roots = BuildObjects(world, staging, *source->document, ctx, parent);
  } catch (const LoadError& e) {
    Console::Error(e.what());
    return nullptr;
  }
  world.Commit(staging);
  return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(const Template* source, GameObject* parent) {
  SceneManager& scenes = SceneManager::Current();
  return Instantiate(source, parent, scenes.Assets(), scenes.Registry());
}

}  // namespace engine
