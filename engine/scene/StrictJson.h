#pragma once
// JSON text as the game's files must be: a key given twice in one object is refused, not
// quietly won by its last value ("waitTime": 3.0, "waitTime": 300 is a mistake either way).

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

class DuplicateKeyError : public std::runtime_error {
 public:
  DuplicateKeyError(std::string pointer, std::string key);
  // The object that holds the key twice, as a JSON pointer ("" for the top level).
  const std::string& Pointer() const { return pointer_; }
  const std::string& Key() const { return key_; }

 private:
  std::string pointer_;
  std::string key_;
};

// Throws DuplicateKeyError, or Json::exception for text that is not JSON.
Json ParseStrictJson(std::string_view text);

// "object '<id>': component '<Type>': duplicate key '<key>' (at <pointer>)" for a key repeated
// in a scene or template file (whose objects are named by their "id"), or "duplicate key '<key>'
// (at <pointer>)" elsewhere; `text` is what was parsed. Text that is broken after the repeat
// still gets the key and the pointer, without the names.
std::string DescribeDuplicateKey(const DuplicateKeyError& e, std::string_view text);

}  // namespace engine
