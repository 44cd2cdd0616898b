#pragma once
// The component registry: each component type registers its name, its scene fields and its
// bindable operations in one static Describe function, so loaders need no other knowledge of it.
//
//   static void Describe(engine::TypeBuilder<InventoryManager>& t) {
//     t.Field("_Content", &InventoryManager::_Content).Operation("UpdateAction", &InventoryManager::UpdateAction);
//   }
//   engine::ComponentRegistry::Global().Register<InventoryManager>();

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct OperationInfo {
  enum class Arg { None, Int, Float };
  Arg arg = Arg::None;
  std::string declaringType;
  std::function<void(Component&, const Json& arg)> invoke;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, std::function<void(Component&, const Json&, LoadContext&)>, std::less<>> fields;
  std::map<std::string, OperationInfo, std::less<>> operations;

  const OperationInfo* FindOperation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Field(std::string_view name, F Owner::*member) {
    info_.fields[std::string(name)] = [member](Component& c, const Json& v, LoadContext& ctx) {
      FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx);
    };
    return *this;
  }

  // A field set through its setter, so the setter's rules (clamping, change counters) apply.
  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Property(std::string_view name, void (Owner::*setter)(V)) {
    using Stored = std::conditional_t<std::is_same_v<std::decay_t<V>, std::string_view>, std::string, std::decay_t<V>>;
    info_.fields[std::string(name)] = [setter](Component& c, const Json& v, LoadContext& ctx) {
      Stored value{};
      FieldCodec<Stored>::Read(v, value, ctx);
      (static_cast<T&>(c).*setter)(value);
    };
    return *this;
  }

  template <class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Operation(std::string_view name, void (Owner::*op)()) {
    return Add(name, OperationInfo::Arg::None, [op](Component& c, const Json&) { (static_cast<T&>(c).*op)(); });
  }
  template <class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Operation(std::string_view name, void (Owner::*op)(int)) {
    return Add(name, OperationInfo::Arg::Int,
               [op](Component& c, const Json& a) { (static_cast<T&>(c).*op)(a.is_number() ? a.get<int>() : 0); });
  }
  template <class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Operation(std::string_view name, void (Owner::*op)(float)) {
    return Add(name, OperationInfo::Arg::Float,
               [op](Component& c, const Json& a) { (static_cast<T&>(c).*op)(a.is_number() ? a.get<float>() : 0.0f); });
  }

 private:
  TypeBuilder& Add(std::string_view name, OperationInfo::Arg arg, std::function<void(Component&, const Json&)> f) {
    info_.operations[std::string(name)] = OperationInfo{arg, info_.name, std::move(f)};
    return *this;
  }
  TypeInfo& info_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  template <class T>
  void Register() {
    TypeInfo info;
    info.name = std::string(T::kTypeName);
    info.create = [] { return std::make_unique<T>(); };
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    types_[info.name] = std::move(info);
  }

  const TypeInfo* Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace engine
