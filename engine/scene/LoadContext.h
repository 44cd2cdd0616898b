#pragma once
// What a field reader needs during one scene or template load: the objects of the file by id,
// the assets, the registry, and where in the file it is (for error messages).

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LoadError.h"

namespace engine {

class ComponentRegistry;

class LoadContext {
 public:
  LoadContext(std::string file, AssetStore& assets, const ComponentRegistry& registry)
      : file_(std::move(file)), assets_(assets), registry_(registry) {}

  AssetStore& Assets() const { return assets_; }
  const ComponentRegistry& Registry() const { return registry_; }

  void AddObject(const std::string& id, GameObject* object);
  bool HasObject(const std::string& id) const { return objects_.count(id) > 0; }
  // "#id"
  GameObject* ResolveObject(std::string_view reference) const;
  // "#id/Type"; with no "/Type" part the first component of the object that the caller accepts.
  Component* ResolveComponent(std::string_view reference) const;

  void SetLocation(std::string objectId, std::string component = {}, std::string field = {});
  void SetField(std::string field) { field_ = std::move(field); }
  // Throws LoadError: "<file>: object '<id>': component '<type>': field '<name>': <what>".
  [[noreturn]] void Fail(std::string_view what) const;
  // The same for the failed load of something this one refers to (an asset), whose message is
  // already escaped and is not escaped again.
  [[noreturn]] void Fail(const LoadError& nested) const;
  std::string Where() const;

 private:
  std::string file_;
  AssetStore& assets_;
  const ComponentRegistry& registry_;
  std::unordered_map<std::string, GameObject*> objects_;
  std::string object_, component_, field_;
};

}  // namespace engine
