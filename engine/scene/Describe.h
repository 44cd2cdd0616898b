#pragma once
// What a component or record header needs to declare how scene files set it, without the JSON
// reader: the builders (defined in ComponentRegistry.h and FieldCodec.h, which only the source
// that defines Describe includes), enum names, and macros that name each member once:
//
//   // header
//   static void Describe(engine::TypeBuilder<GameManager>& t);
//   // source
//   void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
//     MV_FIELDS(t, _Levels, _PlayerFollowCamera, _LoadingBar);
//     MV_OPERATIONS(t, NextLevel, ReplayLevel, GoToHome);
//   }
//
// The text a scene file uses is the member's own name, so the two cannot drift apart.

#include <array>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;
class LoadContext;
class ComponentRegistry;

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
template <class T, class Enable = void>
struct FieldCodec;

// Names of an enum's values, in value order from 0; scene files spell values by these names,
// and a number outside them is refused:
//   template <> struct engine::EnumNames<ItemName> { static constexpr std::array<std::string_view, 7> names{...}; };
template <class E>
struct EnumNames;

}  // namespace engine

#define MV_DETAIL_PARENS ()
#define MV_DETAIL_EXPAND(...) MV_DETAIL_EXPAND3(MV_DETAIL_EXPAND3(MV_DETAIL_EXPAND3(MV_DETAIL_EXPAND3(__VA_ARGS__))))
#define MV_DETAIL_EXPAND3(...) MV_DETAIL_EXPAND2(MV_DETAIL_EXPAND2(MV_DETAIL_EXPAND2(MV_DETAIL_EXPAND2(__VA_ARGS__))))
#define MV_DETAIL_EXPAND2(...) MV_DETAIL_EXPAND1(MV_DETAIL_EXPAND1(MV_DETAIL_EXPAND1(MV_DETAIL_EXPAND1(__VA_ARGS__))))
#define MV_DETAIL_EXPAND1(...) __VA_ARGS__
#define MV_DETAIL_FOR_EACH(macro, b, ...) \
  __VA_OPT__(MV_DETAIL_EXPAND(MV_DETAIL_FOR_EACH_NEXT(macro, b, __VA_ARGS__)))
#define MV_DETAIL_FOR_EACH_NEXT(macro, b, first, ...) \
  macro(b, first) __VA_OPT__(MV_DETAIL_FOR_EACH_AGAIN MV_DETAIL_PARENS(macro, b, __VA_ARGS__))
#define MV_DETAIL_FOR_EACH_AGAIN() MV_DETAIL_FOR_EACH_NEXT

#define MV_DETAIL_OWNER(b) std::remove_cvref_t<decltype(b)>::Type
#define MV_DETAIL_FIELD(b, member) b.Field(#member, &MV_DETAIL_OWNER(b)::member);
#define MV_DETAIL_OPERATION(b, op) b.Operation(#op, &MV_DETAIL_OWNER(b)::op);

// Scene fields (of a component or a record), each named after its member.
#define MV_FIELDS(builder, ...) MV_DETAIL_FOR_EACH(MV_DETAIL_FIELD, builder, __VA_ARGS__)
// Operations that widgets and timeline signals bind by name: no argument, an int or a float.
#define MV_OPERATIONS(builder, ...) MV_DETAIL_FOR_EACH(MV_DETAIL_OPERATION, builder, __VA_ARGS__)
