/*
 * Turns a scene or template document into objects in a World. ReadJsonFile parses the text;
 * BuildObjects then goes over the "objects" array in four passes: create each object with its own
 * settings, link parents, create components, read component fields. This order lets parents and
 * references point to entries further down the file. Bad content ends in a LoadError with the
 * location last set in the LoadContext.
 */
#include "engine/scene/SceneBuilder.h"

#include <fstream>
#include <sstream>

#include "engine/core/LogText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StrictJson.h"

namespace engine {
namespace {

void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, LoadContext& ctx,
               std::string_view what) {
  for (const auto& [key, _] : object.items()) {
    bool ok = false;
    for (auto a : allowed) ok = ok || key == a;
    if (!ok) ctx.Fail("unknown " + std::string(what) + " key '" + key + "'");
  }
}

void ReadTransform(const Json& t, Transform& transform, LoadContext& ctx) {
  if (!t.is_object()) ctx.Fail("expected an object");
  CheckKeys(t, {"position", "rotation", "scale"}, ctx, "transform");
  Vec3 v;
  // A key left out skips its setter, so the transform keeps what it had; v is fully rewritten
  // before each use.
  if (t.contains("position")) {
    ReadFloats(t["position"], &v.x, 3, ctx);
    transform.SetLocalPosition(v);
  }
  if (t.contains("rotation")) {
    ReadFloats(t["rotation"], &v.x, 3, ctx);
    transform.SetLocalEulerAngles(v);
  }
  if (t.contains("scale")) {
    ReadFloats(t["scale"], &v.x, 3, ctx);
    transform.SetLocalScale(v);
  }
}

bool IsAncestor(const GameObject* maybeAncestor, const GameObject* of) {
  // Starts at the object itself, so an object named as its own parent counts too.
  for (const GameObject* o = of; o; o = o->Parent())
    if (o == maybeAncestor) return true;
  return false;
}

}  // namespace

Json ReadJsonFile(const std::filesystem::path& path, std::string_view displayName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(LogSafe(displayName, 200) + ": cannot read " + LogSafe(path.string(), 300));
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = std::move(buffer).str();
  try {
    return ParseStrictJson(text);
  } catch (const DuplicateKeyError& e) {
    throw LoadError(LogSafe(displayName, 200) + ": " + DescribeDuplicateKey(e, text));
  } catch (const Json::exception& e) {  // a syntax error, or a number no double holds (1e999)
    throw LoadError(LogSafe(displayName, 200) + ": malformed JSON: " + LogSafe(e.what(), 300));
  }
}

namespace {

// Ids already in ctx count as well: a repeat fails, and new entries may refer to them. Returns the
// entries without a parent of their own, in file order; parent, if given, becomes theirs.
std::vector<GameObject*> Build(World& world, Staging& staging, const Json& doc, LoadContext& ctx, GameObject* parent) {
  ctx.SetLocation({});
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    ctx.Fail("expected { \"objects\": [ ... ] }");
  CheckKeys(doc, {"objects", "comment"}, ctx, "top-level");
  const Json& entries = doc["objects"];
  std::vector<GameObject*> built;
  built.reserve(entries.size());

  for (size_t i = 0; i < entries.size(); ++i) {
    const Json& e = entries[i];
    // Until the id is known, errors name the entry by its index, as in '#3' for the fourth.
    ctx.SetLocation("#" + std::to_string(i));
    if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty())
      ctx.Fail("every object needs a text \"id\"");
    std::string id = e["id"].get<std::string>();
    ctx.SetLocation(id);
    CheckKeys(e, {"id", "name", "tag", "layer", "active", "parent", "transform", "components"}, ctx, "object");
    // An object key's error names the key as its field.
    auto has = [&](const char* key) {
      ctx.SetField(key);
      return e.contains(key);
    };
    std::string name = id;
    if (has("name")) ReadString(e["name"], name, ctx);
    // The has helper sets the field even when the key is absent, so it is cleared here; otherwise
    // a duplicate id would be reported under "name".
    ctx.SetField({});
    GameObject* o = world.CreateStaged(staging, name);
    ctx.AddObject(id, o);
    if (has("tag")) {
      std::string tag;
      ReadString(e["tag"], tag, ctx);
      o->SetTag(std::move(tag));
    }
    if (has("layer")) {
      int layer = 0;
      ReadInt(e["layer"], layer, ctx);
      if (layer < 0 || layer > 31) ctx.Fail("layer must be 0 to 31");
      o->SetLayer(layer);
    }
    if (has("active")) {
      bool active = true;
      ReadBool(e["active"], active, ctx);
      o->SetActive(active);
    }
    if (has("transform")) ReadTransform(e["transform"], o->GetTransform(), ctx);
    ctx.SetField({});
    // One push per entry keeps built[i] matched to entries[i], which the later passes rely on.
    built.push_back(o);
  }

  std::vector<GameObject*> roots;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Json& e = entries[i];
    ctx.SetLocation(e["id"].get<std::string>());
    GameObject* o = built[i];
    if (!e.contains("parent") || e["parent"].is_null()) {
      roots.push_back(o);
      if (parent) o->GetTransform().SetParentKeepLocal(&parent->GetTransform());
      continue;
    }
    ctx.SetField("parent");
    if (!e["parent"].is_string()) ctx.Fail("expected an object reference \"#id\"");
    GameObject* p = ctx.ResolveObject(e["parent"].get<std::string>());
    // Tested before linking, so the chain walked is still free of cycles and the walk ends. With a
    // under b and b under a, the first link is made and the second fails, since b is already above
    // a.
    if (IsAncestor(o, p)) ctx.Fail("parent makes a cycle");
    o->GetTransform().SetParentKeepLocal(&p->GetTransform());
  }

  // Every component exists before any field is read, so fields may refer forwards.
  struct Pending {
    // Both indices find the component's JSON again, in entries and then in its "components";
    // instance and type spare the last pass a second lookup.
    size_t entry;
    size_t component;
    Component* instance;
    const TypeInfo* type;
  };
  std::vector<Pending> pending;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Json& e = entries[i];
    const std::string id = e["id"].get<std::string>();
    if (!e.contains("components")) continue;
    ctx.SetLocation(id);
    if (!e["components"].is_array()) ctx.Fail("\"components\" must be an array");
    const Json& comps = e["components"];
    for (size_t j = 0; j < comps.size(); ++j) {
      const Json& c = comps[j];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) ctx.Fail("every component needs a \"type\"");
      std::string typeName = c["type"].get<std::string>();
      ctx.SetLocation(id, typeName);
      CheckKeys(c, {"type", "fields", "enabled"}, ctx, "component");
      const TypeInfo* type = ctx.Registry().Find(typeName);
      if (!type) ctx.Fail("unknown component type");
      Component* instance = built[i]->AddComponent(type->Create());
      if (c.contains("enabled")) {
        bool enabled = true;
        ctx.SetField("enabled");
        ReadBool(c["enabled"], enabled, ctx);
        ctx.SetField({});
        // Set before the last pass, so field setters run on a component that already has its
        // enabled state.
        instance->SetEnabled(enabled);
      }
      pending.push_back({i, j, instance, type});
    }
  }

  for (const Pending& p : pending) {
    const Json& e = entries[p.entry];
    const Json& c = e["components"][p.component];
    ctx.SetLocation(e["id"].get<std::string>(), p.type->name);
    if (!c.contains("fields")) continue;
    if (!c["fields"].is_object()) ctx.Fail("\"fields\" must be an object");
    // nlohmann::json keeps object keys sorted, so fields are read and their setters run in name
    // order, not in the order of the file.
    for (const auto& [field, value] : c["fields"].items()) {
      ctx.SetField(field);
      auto reader = p.type->fields.find(field);
      if (reader == p.type->fields.end()) ctx.Fail("unknown field");
      reader->second.read(*p.instance, value, ctx);
    }
  }
  // A later failure in the same context must not name the last component.
  ctx.SetLocation({});
  return roots;
}

}  // namespace

std::vector<GameObject*> BuildObjects(World& world, Staging& staging, const Json& doc, LoadContext& ctx,
                                      GameObject* parent) {
  // A JSON exception leaves the location where Build last set it, so the LoadError made from it
  // still names the object. A LoadError from Build passes through unchanged.
  try {
    return Build(world, staging, doc, ctx, parent);
  } catch (const Json::exception& e) {  // a value of a kind no check above expected
    ctx.Fail(e.what());
  }
}

}  // namespace engine
