/*
 * Selects at compile time, by a field's C++ type, the code that reads it from JSON. The builders
 * call FieldCodec<F>::Read for a member of type F; the primary template is only declared, so a
 * type with no specialization fails to compile. Plain values go straight to the Read functions,
 * while arrays and records call FieldCodec again for their elements and fields, as deep as the
 * types nest. Bad input ends in LoadContext::Fail, which throws.
 */
#pragma once
// How a scene-file JSON value becomes a component field. Supported: int, float, bool, text,
// vectors ([x, y, z]), colours ([r, g, b, a] or "#rrggbb[aa]"), enums (by name, or a number
// within the names), Ref<GameObject> ("#id"), Ref<Transform> ("#id"), Ref<SomeComponent>
// ("#id/Type", or "#id" for the first component of that class), asset pointers ("kind:name"),
// records with a static Describe(RecordBuilder<R>&), widget bindings into an Event
// ([{"target": "#id/Type", "call": "Operation", "arg": 2}]) and arrays of these.

#include <array>
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Describe.h"
#include "engine/scene/LoadContext.h"

namespace engine {

// True for a type whose Describe accepts a RecordBuilder of itself. A Describe that takes only a
// TypeBuilder, as a component's does, does not match.
template <class R>
concept Record = requires(RecordBuilder<R>& b) { R::Describe(b); };

void ReadInt(const Json& v, int& out, LoadContext& ctx);
void ReadFloat(const Json& v, float& out, LoadContext& ctx);
void ReadBool(const Json& v, bool& out, LoadContext& ctx);
void ReadString(const Json& v, std::string& out, LoadContext& ctx);
void ReadFloats(const Json& v, float* out, size_t n, LoadContext& ctx);
void ReadColor(const Json& v, Color& out, LoadContext& ctx);
void ReadBindings(const Json& v, Event& out, LoadContext& ctx);
// "kind:name" for the asset kind; throws on another kind.
std::string_view AssetName(const Json& v, std::string_view kind, LoadContext& ctx);
// A bound operation's argument, already checked by ReadBindings to fit.
int ArgInt(const Json& arg);
float ArgFloat(const Json& arg);


template <>
struct FieldCodec<int> {
  static void Read(const Json& v, int& out, LoadContext& ctx) { ReadInt(v, out, ctx); }
};
template <>
struct FieldCodec<float> {
  static void Read(const Json& v, float& out, LoadContext& ctx) { ReadFloat(v, out, ctx); }
};
template <>
struct FieldCodec<bool> {
  static void Read(const Json& v, bool& out, LoadContext& ctx) { ReadBool(v, out, ctx); }
};
template <>
struct FieldCodec<std::string> {
  static void Read(const Json& v, std::string& out, LoadContext& ctx) { ReadString(v, out, ctx); }
};
template <>
struct FieldCodec<Vec2> {
  // Writes through a pointer to x, which relies on the vector's floats lying next to each other in
  // x, y order; the Vec3 and Vec4 codecs do the same.
  static void Read(const Json& v, Vec2& out, LoadContext& ctx) { ReadFloats(v, &out.x, 2, ctx); }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& v, Vec3& out, LoadContext& ctx) { ReadFloats(v, &out.x, 3, ctx); }
};
template <>
struct FieldCodec<Vec4> {
  static void Read(const Json& v, Vec4& out, LoadContext& ctx) { ReadFloats(v, &out.x, 4, ctx); }
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& v, Color& out, LoadContext& ctx) { ReadColor(v, out, ctx); }
};
template <>
struct FieldCodec<Event> {
  static void Read(const Json& v, Event& out, LoadContext& ctx) { ReadBindings(v, out, ctx); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(requires { EnumNames<E>::names; }, "an enum field needs EnumNames<E> (Describe.h)");
  static constexpr const auto& names = EnumNames<E>::names;

  // The index of a name is its value: with names {"A", "B", "C"}, "B" gives 1, and so does the
  // number 1, while 3 fails as outside 0 to 2.
  static void Read(const Json& v, E& out, LoadContext& ctx) {
    if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) {
          out = static_cast<E>(i);
          return;
        }
      ctx.Fail("unknown value \"" + s + "\"");
    }
    int n = 0;
    ReadInt(v, n, ctx);
    if (n < 0 || static_cast<size_t>(n) >= names.size())
      ctx.Fail("value " + std::to_string(n) + " is outside 0 to " + std::to_string(names.size() - 1));
    out = static_cast<E>(n);
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(const Json& v, Ref<GameObject>& out, LoadContext& ctx) {
    if (v.is_null()) return out.Reset();
    if (!v.is_string()) ctx.Fail("expected an object reference \"#id\"");
    out = ctx.ResolveObject(v.get<std::string>());
  }
};

template <>
struct FieldCodec<Ref<Transform>> {
  static void Read(const Json& v, Ref<Transform>& out, LoadContext& ctx) {
    if (v.is_null()) return out.Reset();
    if (!v.is_string()) ctx.Fail("expected an object reference \"#id\"");
    // The result can be dereferenced at once because ResolveObject throws on an unknown id instead
    // of returning null.
    out = &ctx.ResolveObject(v.get<std::string>())->GetTransform();
  }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(const Json& v, Ref<C>& out, LoadContext& ctx) {
    if (v.is_null()) return out.Reset();
    if (!v.is_string()) ctx.Fail("expected a component reference \"#id/Type\"");
    const std::string ref = v.get<std::string>();
    Component* named = ctx.ResolveComponent(ref);
    // A reference with "/Type" must name a component that casts to C. Without it named is null and
    // the object is asked for a C of its own. Either way may yield null, which the next line
    // reports.
    C* c = named ? dynamic_cast<C*>(named) : ctx.ResolveObject(ref)->GetComponent<C>();
    if (!c) ctx.Fail("\"" + ref + "\" is not a component of the field's type");
    out = c;
  }
};

template <AssetType A>
struct FieldCodec<A*> {
  static void Read(const Json& v, A*& out, LoadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    std::string name(AssetName(v, A::kAssetKind, ctx));
    try {
      out = ctx.Assets().Get<A>(name);
    } catch (const LoadError& e) {
      // The asset's error is thrown again with the location of the field that refers to it in
      // front.
      ctx.Fail(e);
    }
  }
};

template <class U>
struct FieldCodec<std::vector<U>> {
  static void Read(const Json& v, std::vector<U>& out, LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected an array");
    // Clearing before resize makes every element fresh. With resize alone old elements would stay,
    // and a record entry that omits a key would keep the old value of that field.
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<U>::Read(v[i], out[i], ctx);
  }
};

// ---- records ----------------------------------------------------------------------------------

template <class R>
class RecordBuilder {
 public:
  using Type = R;
  using Reader = std::function<void(R&, const Json&, LoadContext&)>;
  // Only members declared in R itself match; the pointer to an inherited member names its base
  // class, and deduction fails. TypeBuilder::Field has an Owner parameter for that case. A
  // repeated name replaces the earlier reader.
  template <class F>
  RecordBuilder& Field(std::string_view name, F R::*member) {
    fields_[std::string(name)] = [member](R& r, const Json& v, LoadContext& ctx) {
      FieldCodec<F>::Read(v, r.*member, ctx);
    };
    return *this;
  }
  const std::map<std::string, Reader, std::less<>>& Fields() const { return fields_; }

 private:
  std::map<std::string, Reader, std::less<>> fields_;
};

template <Record R>
struct FieldCodec<R> {
  // Runs Describe once per record type, on the first read, and shares the finished builder with
  // later reads.
  static const RecordBuilder<R>& Description() {
    static const RecordBuilder<R> builder = [] {
      RecordBuilder<R> b;
      R::Describe(b);
      return b;
    }();
    return builder;
  }
  // Only the keys present are read, so an omitted field keeps the value out already has, and {}
  // changes nothing. An unknown key fails, but fields read before it have already been stored.
  static void Read(const Json& v, R& out, LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object");
    const auto& fields = Description().Fields();
    for (const auto& [key, value] : v.items()) {
      auto it = fields.find(key);
      if (it == fields.end()) ctx.Fail("unknown record field '" + key + "'");
      it->second(out, value, ctx);
    }
  }
};

}  // namespace engine
