#include "engine/scene/StrictJson.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogText.h"

namespace engine {
namespace {

// One open object or array during the parse and where it sits in its parent.
struct Open {
  bool isObject = false;
  std::string step;              // its key or index in the parent, escaped for a pointer
  std::set<std::string> keys;    // an object's keys so far
  std::string key;               // the key whose value comes next
  size_t index = 0;              // an array's next element
};

std::string PointerStep(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string PointerOf(const std::vector<Open>& open) {
  std::string p;
  for (size_t i = 1; i < open.size(); ++i) p += "/" + open[i].step;
  return p;
}

// The next value's place in the innermost open container.
std::string NextStep(std::vector<Open>& open) {
  if (open.empty()) return {};
  Open& parent = open.back();
  return parent.isObject ? PointerStep(parent.key) : std::to_string(parent.index++);
}

// The element `index` of `doc[name]`, when the pointer goes through it.
const Json* Element(const Json& doc, std::string_view name, std::string_view pointer, std::string_view& rest) {
  std::string head = "/" + std::string(name) + "/";
  if (!doc.is_object() || pointer.rfind(head, 0) != 0 || !doc.contains(name) || !doc[std::string(name)].is_array()) return nullptr;
  std::string_view tail = pointer.substr(head.size());
  size_t end = tail.find('/');
  std::string_view digits = tail.substr(0, end);
  size_t index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return nullptr;
    index = index * 10 + static_cast<size_t>(c - '0');
  }
  const Json& array = doc[std::string(name)];
  if (digits.empty() || index >= array.size()) return nullptr;
  rest = end == std::string_view::npos ? std::string_view() : tail.substr(end);
  return &array[index];
}

std::string TextOf(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
  return object[key].get<std::string>();
}

}  // namespace

DuplicateKeyError::DuplicateKeyError(std::string pointer, std::string key)
    : std::runtime_error("duplicate key '" + key + "'"), pointer_(std::move(pointer)), key_(std::move(key)) {}

Json ParseStrictJson(std::string_view text) {
  std::vector<Open> open;
  Json::parser_callback_t check = [&open](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start: {
        Open next;
        next.isObject = event == Json::parse_event_t::object_start;
        next.step = NextStep(open);
        open.push_back(std::move(next));
        break;
      }
      case Json::parse_event_t::key: {
        Open& object = open.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) throw DuplicateKeyError(PointerOf(open), object.key);
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        open.pop_back();
        break;
      case Json::parse_event_t::value:
        // Scalars only: a container took its step when it opened.
        if (!open.empty() && !open.back().isObject) ++open.back().index;
        break;
    }
    return true;
  };
  return Json::parse(text.begin(), text.end(), check);
}

std::string DescribeDuplicateKey(const DuplicateKeyError& e, std::string_view text) {
  // Read again with the last value winning, to find the names; not an object when it is broken.
  const Json doc = Json::parse(text, nullptr, false);
  std::string where;
  std::string_view rest;
  if (const Json* object = Element(doc, "objects", e.Pointer(), rest)) {
    if (std::string id = TextOf(*object, "id"); !id.empty()) where += "object '" + LogSafe(id, 80) + "': ";
    std::string_view inComponent;
    if (const Json* component = Element(*object, "components", rest, inComponent))
      if (std::string type = TextOf(*component, "type"); !type.empty()) where += "component '" + LogSafe(type, 80) + "': ";
  }
  std::string at = e.Pointer().empty() ? "the top level" : LogSafe(e.Pointer(), 200);
  return where + "duplicate key '" + LogSafe(e.Key(), 80) + "' (at " + at + ")";
}

}  // namespace engine
