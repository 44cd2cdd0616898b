#pragma once
// A failed scene, template or asset load. The message names the file, object and field, and is
// fit for one console line as it is: whoever throws one escapes what came from outside.

#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
