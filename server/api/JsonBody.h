#pragma once
// Reading request bodies: a JSON object of the expected members, each of the expected type;
// anything else is a 400 with a message that says what is wrong.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/client/Database.h"

namespace server {

inline constexpr int kMaxJsonDepth = 8;
inline constexpr size_t kMaxPathKeys = 32;

// Throws ApiError(400) for text that is not a JSON object (invalid UTF-8 included), nested
// deeper than kMaxJsonDepth.
nlohmann::json ParseObject(std::string_view body);
std::string TextMember(const nlohmann::json& body, const char* name);
// "path": a list of 1 to kMaxPathKeys texts (the keys themselves are checked by the caller).
std::vector<std::string> PathMember(const nlohmann::json& body);
// "value": null, a text or an integer that fits 32 bits; null only when `nullAllowed`.
services::WriteValue ValueMember(const nlohmann::json& body, bool nullAllowed);

// The answer to a read: {"exists":true,"value":<the node's JSON text>}, or exists false and a
// null value when `node` is null.
std::string ReadAnswer(const std::string* node);

}  // namespace server
