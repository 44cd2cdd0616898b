#pragma once
// The component registry: each component type registers its name, its scene fields and its
// bindable operations in one static Describe function (see Describe.h for the macros that name
// each member once), so loaders need no other knowledge of it.
//
//   void InventoryManager::Describe(engine::TypeBuilder<InventoryManager>& t) {
//     MV_FIELDS(t, _Content, _BucketPrefab);
//     MV_OPERATIONS(t, UpdateAction);
//   }
//   engine::ComponentRegistry::Global().Register<InventoryManager>();
//
// Include this only where a Describe function is defined: it brings the JSON reader along.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct OperationInfo {
  enum class Arg { None, Int, Float };
  Arg arg = Arg::None;
  std::string declaringType;
  std::function<void(Component&, const Json& arg)> invoke;
};

struct FieldInfo {
  std::function<void(Component&, const Json&, LoadContext&)> read;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, OperationInfo, std::less<>> operations;
  // Gives each reference field of a new instance its name, for messages about it.
  std::vector<std::function<void(Component&)>> nameReferences;

  std::unique_ptr<Component> Create() const {
    auto c = make();
    for (const auto& name : nameReferences) name(*c);
    return c;
  }
  const OperationInfo* FindOperation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }
};

template <class T>
class TypeBuilder {
 public:
  using Type = T;
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Field(std::string_view name, F Owner::*member) {
    auto& field = info_.fields[std::string(name)];
    field.read = [member](Component& c, const Json& v, LoadContext& ctx) {
      FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx);
    };
    if constexpr (IsRef<F>::value) {
      // The registry's key outlives every instance.
      const std::string* key = &info_.fields.find(name)->first;
      info_.nameReferences.push_back([member, key](Component& c) { (static_cast<T&>(c).*member).SetName(key->c_str()); });
    }
    return *this;
  }

  // A field set through its setter, so the setter's rules (clamping, change counters) apply.
  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Property(std::string_view name, void (Owner::*setter)(V)) {
    using Stored = std::conditional_t<std::is_same_v<std::decay_t<V>, std::string_view>, std::string, std::decay_t<V>>;
    auto& field = info_.fields[std::string(name)];
    field.read = [setter](Component& c, const Json& v, LoadContext& ctx) {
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
    return Add(name, OperationInfo::Arg::Int, [op](Component& c, const Json& a) { (static_cast<T&>(c).*op)(ArgInt(a)); });
  }
  template <class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& Operation(std::string_view name, void (Owner::*op)(float)) {
    return Add(name, OperationInfo::Arg::Float,
               [op](Component& c, const Json& a) { (static_cast<T&>(c).*op)(ArgFloat(a)); });
  }

 private:
  template <class F>
  struct IsRef : std::false_type {};
  template <class U>
  struct IsRef<Ref<U>> : std::true_type {};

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
    std::string name(T::kTypeName);
    TypeInfo& info = types_[name];
    info = TypeInfo{};
    info.name = name;
    info.make = [] { return std::make_unique<T>(); };
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
  }

  const TypeInfo* Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, TypeInfo, std::less<>>& Types() const { return types_; }

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace engine
