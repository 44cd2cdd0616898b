#include "engine/scene/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

Json ComponentRegistry::Schema() const {
  static constexpr const char* kArgNames[] = {"none", "int", "float"};
  Json types = Json::object();
  for (const auto& [name, info] : types_) {
    Json fields = Json::object();
    for (const auto& [field, f] : info.fields) fields[field] = f.schema();
    Json operations = Json::object();
    for (const auto& [op, o] : info.operations) operations[op] = kArgNames[static_cast<int>(o.arg)];
    types[name] = {{"fields", fields}, {"operations", operations}};
  }
  // Which registered types each referenced class accepts (a collider field takes every collider).
  Json accepts = Json::object();
  for (const auto& [target, test] : ReferenceTargets()) {
    Json names = Json::array();
    for (const auto& [name, info] : types_)
      if (test(*info.make())) names.push_back(name);
    accepts[target] = names;
  }
  return {{"types", types}, {"accepts", accepts}};
}

}  // namespace engine
