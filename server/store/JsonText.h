#pragma once
// JSON text written straight from stored values, for answers built without a JSON tree.

#include <string>
#include <string_view>

namespace server {

// `text` as a JSON string: quoted, with quotes, backslashes and control characters escaped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace server
