#pragma once
// A linked GLSL program; a compile or link failure is a console error naming the program.

#include <string_view>

#include "engine/render/gl/Gl.h"

namespace engine {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  bool Build(std::string_view name, const char* vertex, const char* fragment);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  bool Valid() const { return program_ != 0; }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
