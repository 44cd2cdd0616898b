/*
 * Checks a request body in steps: ParseObject turns the text into an object, the member readers
 * take typed values out of it, and the first mismatch throws a 400 through Malformed. ReadAnswer
 * goes the other way, wrapping a node's text as a response.
 */
#include "server/api/JsonBody.h"

#include <limits>

#include "server/api/ApiError.h"

namespace server {
namespace {

[[noreturn]] void Malformed(std::string message) { throw ApiError::Request(400, std::move(message)); }

}  // namespace

nlohmann::json ParseObject(std::string_view body) {
  bool tooDeep = false;
  nlohmann::json parsed = nlohmann::json::parse(
      body,
      [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // The outermost object is at depth 0 and its members at 1, so a value at depth 8 passes
        // and one at 9 sets the flag. Once set, everything that follows is discarded.
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
      },
      false);
  // Tested first, since discarding may also leave a result that looks like a syntax error.
  if (tooDeep) Malformed("The request body is nested too deeply.");
  if (parsed.is_discarded()) Malformed("The request body is not valid JSON (UTF-8).");
  if (!parsed.is_object()) Malformed("The request body must be a JSON object.");
  return parsed;
}

std::string TextMember(const nlohmann::json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string()) Malformed(std::string("\"") + name + "\" must be given as a text.");
  return it->get<std::string>();
}

std::vector<std::string> PathMember(const nlohmann::json& body) {
  auto it = body.find("path");
  if (it == body.end() || !it->is_array() || it->empty() || it->size() > kMaxPathKeys)
    Malformed("\"path\" must be a list of 1 to " + std::to_string(kMaxPathKeys) + " keys.");
  std::vector<std::string> path;
  for (const auto& key : *it) {
    if (!key.is_string()) Malformed("Each key of \"path\" must be a text.");
    path.push_back(key.get<std::string>());
  }
  return path;
}

services::WriteValue ValueMember(const nlohmann::json& body, bool nullAllowed) {
  auto it = body.find("value");
  if (it == body.end()) Malformed("\"value\" must be given.");
  if (it->is_null() && nullAllowed) return std::monostate{};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) {
    // Unsigned values are compared before the cast: 18446744073709551615 read as int64_t would
    // become -1 and pass. 2147483647 is accepted, 2147483648 is not, and 1.0 is a float and never
    // gets here.
    if (it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                 : std::in_range<int32_t>(it->get<int64_t>()))
      return static_cast<int32_t>(it->get<int64_t>());
  }
  Malformed(nullAllowed ? "\"value\" must be null, a text or a 32-bit integer."
                        : "\"value\" must be a text or a 32-bit integer.");
}

std::string ReadAnswer(const std::string* node) {
  if (!node) return R"({"exists":false,"value":null})";
  std::string out;
  out.reserve(node->size() + 32);
  out += R"({"exists":true,"value":)";
  // Inserted as it stands, neither parsed nor escaped, so the node must already be valid JSON
  // text.
  out += *node;
  out += '}';
  return out;
}

}  // namespace server
