/*
 * Looks up the objects of one load by id and throws errors that name the current place in the
 * file. The loader must keep that place up to date through SetLocation and SetField, since Fail
 * puts it in front of the message. Objects must be added before a reference to them is resolved.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/LogText.h"

namespace engine {

void LoadContext::AddObject(const std::string& id, GameObject* object) {
  if (!objects_.emplace(id, object).second) Fail("duplicate object id '" + id + "'");
}

GameObject* LoadContext::ResolveObject(std::string_view reference) const {
  if (reference.empty() || reference[0] != '#') Fail("expected an object reference \"#id\", got \"" + std::string(reference) + "\"");
  // For "#door/Lever" the '#' goes first, then the cut at the slash leaves "door"; the type part
  // is not checked here.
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
  // Null means that no type was named, not that the lookup failed; the caller chooses what to do
  // then.
  if (slash == std::string_view::npos) return nullptr;
  std::string_view type = reference.substr(slash + 1);
  Component* c = object->GetComponentByTypeName(type);
  if (!c) Fail("object of \"" + std::string(reference) + "\" has no component " + std::string(type));
  return c;
}

void LoadContext::SetLocation(std::string objectId, std::string component, std::string field) {
  // An omitted component or field is cleared, so nothing of the last place stays in the message.
  object_ = std::move(objectId);
  component_ = std::move(component);
  field_ = std::move(field);
}

std::string LoadContext::Where() const {
  // Every piece may come from the file, so none may split the line or run on for pages.
  std::string s = LogSafe(file_, 200);
  if (!object_.empty()) s += ": object '" + LogSafe(object_, 80) + "'";
  if (!component_.empty()) s += ": component '" + LogSafe(component_, 80) + "'";
  if (!field_.empty()) s += ": field '" + LogSafe(field_, 80) + "'";
  return s;
}

void LoadContext::Fail(std::string_view what) const { throw LoadError(Where() + ": " + LogSafe(what, 300)); }

void LoadContext::Fail(const LoadError& nested) const { throw LoadError(Where() + ": " + nested.what()); }

}  // namespace engine
