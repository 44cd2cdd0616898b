#pragma once
// gzip encoding of answer bodies (Content-Encoding: gzip).

#include <string>
#include <string_view>

namespace server {

// The text as one gzip member; fast compression, since it is made while a request waits.
std::string Gzip(std::string_view text);

}  // namespace server
