#pragma once
// Keys of the JSON database tree. A key is one path segment: valid UTF-8 of 1 to kMaxKeyBytes
// bytes, free of the characters / . # $ [ ] and of control characters (U+0000..U+001F, U+007F,
// U+0080..U+009F). Keys are taken verbatim otherwise; upper and lower case are distinct.

#include <string>
#include <string_view>
#include <vector>

namespace services {

inline constexpr size_t kMaxKeyBytes = 256;

// Why the key is refused ("Invalid key \"a.b\": ..."; the key shown escaped and shortened), or
// the empty text when it is accepted.
std::string KeyProblem(std::string_view key);
// The first refused segment's problem, or the empty text.
std::string PathProblem(const std::vector<std::string>& segments);

// "users/abc/username"; the root is "".
std::string JoinPath(const std::vector<std::string>& segments);
// Splits a path written in code ("users", "leaderboard/x/score") into segments; empty
// segments (a leading, trailing or doubled "/") are dropped.
std::vector<std::string> SplitPath(std::string_view path);

}  // namespace services
