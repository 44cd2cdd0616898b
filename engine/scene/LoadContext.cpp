#include "engine/scene/LoadContext.h"

namespace engine {

void LoadContext::AddObject(const std::string& id, GameObject* object) {
  if (!objects_.emplace(id, object).second) Fail("duplicate object id '" + id + "'");
}

GameObject* LoadContext::ResolveObject(std::string_view reference) const {
  if (reference.empty() || reference[0] != '#') Fail("expected an object reference \"#id\", got \"" + std::string(reference) + "\"");
  std::string id(reference.substr(1));
  auto slash = id.find('/');
  if (slash != std::string::npos) id.resize(slash);
  auto it = objects_.find(id);
  if (it == objects_.end()) Fail("unknown object reference \"" + std::string(reference) + "\"");
  return it->second;
}

Component* LoadContext::ResolveComponent(std::string_view reference) const {
  GameObject* object = ResolveObject(reference);
  auto slash = reference.find('/');
  if (slash == std::string_view::npos) return nullptr;
  std::string_view type = reference.substr(slash + 1);
  Component* c = object->GetComponentByTypeName(type);
  if (!c) Fail("object of \"" + std::string(reference) + "\" has no component " + std::string(type));
  return c;
}

void LoadContext::SetLocation(std::string objectId, std::string component, std::string field) {
  object_ = std::move(objectId);
  component_ = std::move(component);
  field_ = std::move(field);
}

std::string LoadContext::Where() const {
  std::string s = file_;
  if (!object_.empty()) s += ": object '" + object_ + "'";
  if (!component_.empty()) s += ": component '" + component_ + "'";
  if (!field_.empty()) s += ": field '" + field_ + "'";
  return s;
}

void LoadContext::Fail(std::string_view what) const { throw LoadError(Where() + ": " + std::string(what)); }

}  // namespace engine
