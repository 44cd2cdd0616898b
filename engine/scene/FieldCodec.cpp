/*
 * Checks one JSON value and writes it to a C++ field, or throws through LoadContext::Fail. Number
 * arrays go element by element through ReadFloat. ReadBindings turns target and operation names
 * into actions on an Event, looking each operation up in the registry. ArgInt and ArgFloat have no
 * context to report to, so they fall back to 0.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();

// Whether a JSON number is a whole number that an int holds; conversions outside are undefined.
bool FitsInt(const Json& v) {
  // Unsigned comes first because is_number_integer is true for it too, and 18446744073709551615
  // read as a long long would turn into -1.
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(kIntMax);
  if (v.is_number_integer()) {
    auto n = v.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  if (!v.is_number_float()) return false;
  double d = v.get<double>();
  // 3.0 and -2e9 pass, 2.5 and 3e9 do not. Both bounds are exact as doubles, so no rounding lets
  // 2147483648 through.
  return std::isfinite(d) && std::floor(d) == d && d >= kIntMin && d <= kIntMax;
}

bool FitsFloat(const Json& v) {
  if (!v.is_number()) return false;
  // The range is tested as a double: 1e39 is finite there but above the largest float, about
  // 3.4e38, so it is refused.
  double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

}  // namespace

void ReadInt(const Json& v, int& out, LoadContext& ctx) {
  // Two mistakes get two messages: 2.5 stops here, while 3e9 is whole and stops at FitsInt. Fail
  // throws, so only a value that fits is converted.
  if (!v.is_number() || (v.is_number_float() && std::floor(v.get<double>()) != v.get<double>()))
    ctx.Fail("expected an integer");
  if (!FitsInt(v)) ctx.Fail("integer out of range");
  out = v.is_number_float() ? static_cast<int>(v.get<double>()) : static_cast<int>(v.get<long long>());
}

void ReadFloat(const Json& v, float& out, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  if (!FitsFloat(v)) ctx.Fail("number out of range");
  out = static_cast<float>(v.get<double>());
}

int ArgInt(const Json& arg) { return FitsInt(arg) ? static_cast<int>(arg.get<double>()) : 0; }

float ArgFloat(const Json& arg) { return FitsFloat(arg) ? static_cast<float>(arg.get<double>()) : 0.0f; }

void ReadBool(const Json& v, bool& out, LoadContext& ctx) {
  if (!v.is_boolean()) ctx.Fail("expected true or false");
  out = v.get<bool>();
}

void ReadString(const Json& v, std::string& out, LoadContext& ctx) {
  if (!v.is_string()) ctx.Fail("expected a text");
  out = v.get<std::string>();
}

void ReadFloats(const Json& v, float* out, size_t n, LoadContext& ctx) {
  if (!v.is_array() || v.size() != n) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) ReadFloat(v[i], out[i], ctx);
}

void ReadColor(const Json& v, Color& out, LoadContext& ctx) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // In "#ff8000" the pairs are 255, 128 and 0, giving 1, about 0.502 and 0, with alpha 1. On
    // "zz" stoi throws and used stays 0; on "fg" it stops after one character. The test of used
    // catches both.
    auto channel = [&](size_t i) {
      size_t used = 0;
      int x = 0;
      try {
        x = std::stoi(s.substr(i, 2), &used, 16);
      } catch (const std::exception&) {
      }
      if (used != 2) ctx.Fail("bad colour \"" + s + "\"");
      return static_cast<float>(x) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) ReadFloat(v[i], c[i], ctx);
    out = {c[0], c[1], c[2], c[3]};
    return;
  }
  ctx.Fail("expected a colour [r, g, b(, a)] or \"#rrggbb\"");
}

std::string_view AssetName(const Json& v, std::string_view kind, LoadContext& ctx) {
  if (!v.is_string()) ctx.Fail("expected an asset reference \"" + std::string(kind) + ":name\"");
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() <= kind.size() + 1 || s.compare(0, kind.size(), kind) != 0 || s[kind.size()] != ':')
    ctx.Fail("expected an asset reference \"" + std::string(kind) + ":name\", got \"" + s + "\"");
  // A view into the string held by v, so it must not outlive v. For kind "abc" and "abc:x",
  // substr(4) gives "x".
  return std::string_view(s).substr(kind.size() + 1);
}

void ReadBindings(const Json& v, Event& out, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected an array of {\"target\", \"call\"} bindings");
  out.Clear();
  for (const Json& b : v) {
    if (!b.is_object() || !b.contains("target") || !b.contains("call") || !b["target"].is_string() ||
        !b["call"].is_string())
      ctx.Fail("a binding needs \"target\": \"#id/Type\" and \"call\": \"Operation\"");
    for (const auto& [key, _] : b.items())
      if (key != "target" && key != "call" && key != "arg") ctx.Fail("unknown binding key '" + key + "'");
    const std::string target = b["target"].get<std::string>();
    const std::string call = b["call"].get<std::string>();
    Component* c = ctx.ResolveComponent(target);
    // ResolveComponent returns null for a reference without "/Type"; an unknown id or component
    // has already thrown.
    if (!c) ctx.Fail("binding target \"" + target + "\" must name a component (\"#id/Type\")");
    const TypeInfo* type = ctx.Registry().Find(c->TypeName());
    auto found = type ? type->operations.find(call) : decltype(type->operations)::const_iterator{};
    // With no TypeInfo, found is an empty iterator that must not be compared, hence the null test
    // before the comparison.
    if (!type || found == type->operations.end()) ctx.Fail("component " + std::string(c->TypeName()) + " has no bindable operation " + call);
    // The names live in the registry, which outlives every action made from it.
    const std::string& method = found->first;
    const OperationInfo* op = &found->second;
    // A missing "arg" becomes null, so an explicit null counts as no argument.
    Json arg = b.value("arg", Json());
    if (op->arg == OperationInfo::Arg::None && !arg.is_null()) ctx.Fail("operation " + call + " takes no argument");
    if (op->arg != OperationInfo::Arg::None && !arg.is_number()) ctx.Fail("operation " + call + " needs a number \"arg\"");
    if (op->arg == OperationInfo::Arg::Int && !FitsInt(arg)) ctx.Fail("operation " + call + " needs a whole number \"arg\" that fits an int");
    if (op->arg == OperationInfo::Arg::Float && !FitsFloat(arg)) ctx.Fail("operation " + call + " needs an \"arg\" within float range");
    auto invoke = op->invoke;
    // The lambda copies invoke and arg, so the action does not need the JSON document afterwards,
    // but it holds c as a plain pointer.
    out.Add(Action::Named([invoke, c, arg] { invoke(*c, arg); }, method, op->declaringType, c));
  }
}

}  // namespace engine
