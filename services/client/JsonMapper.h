#pragma once
// Fills a plain record from JSON text by field names. A record lists its fields once:
//
//   struct Saved {
//     std::string userName; int32_t highScore = 0;
//     static void Fields(services::JsonFields<Saved>& f) {
//       f.Field("userName", &Saved::userName).Field("highScore", &Saved::highScore);
//     }
//   };
//   std::optional<Saved> s = services::JsonMapper::FromJson<Saved>(text);
//
// A JSON member fills the field whose name equals it exactly (case counts); other members are
// ignored; fields without a member, or whose member has another type or does not fit (a
// number outside 32 bits), keep the value of a newly made record. Text that is not a JSON
// object gives no record.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

template <class R>
class JsonFields {
 public:
  template <class F>
  JsonFields& Field(std::string name, F R::*member) {
    fields_.push_back({std::move(name), [member](R& r, const nlohmann::json& v) { Assign(r.*member, v); }});
    return *this;
  }

  void Fill(R& record, const nlohmann::json& object) const {
    for (const auto& f : fields_)
      if (auto it = object.find(f.name); it != object.end()) f.assign(record, *it);
  }

 private:
  template <class F>
  static void Assign(F& out, const nlohmann::json& v) {
    if constexpr (std::is_same_v<F, std::string>) {
      if (v.is_string()) out = v.get<std::string>();
    } else if constexpr (std::is_same_v<F, bool>) {
      if (v.is_boolean()) out = v.get<bool>();
    } else if constexpr (std::is_integral_v<F>) {
      if (!v.is_number_integer()) return;
      if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<F>::max())) out = static_cast<F>(u);
      } else {
        auto i = v.get<int64_t>();
        if (std::in_range<F>(i)) out = static_cast<F>(i);
      }
    } else if constexpr (std::is_floating_point_v<F>) {
      if (v.is_number()) out = v.get<F>();
    } else {
      static_assert(sizeof(F) == 0, "JsonFields: unsupported field type");
    }
  }

  struct Entry {
    std::string name;
    std::function<void(R&, const nlohmann::json&)> assign;
  };
  std::vector<Entry> fields_;
};

class JsonMapper {
 public:
  // A new record filled from the text; no record when the text is not a JSON object (the
  // reason goes to *error when given).
  template <class R>
  static std::optional<R> FromJson(std::string_view text, std::string* error = nullptr) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      if (error) *error = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
      return std::nullopt;
    }
    R record{};
    JsonFields<R> fields;
    R::Fields(fields);
    fields.Fill(record, parsed);
    return record;
  }
};

}  // namespace services
