#pragma once
// Every primitive mesh in one vertex and index buffer behind one vertex array, drawn instanced:
// per-instance world matrix (attributes 2..5) and colour (6) come from an instance buffer.

#include <array>
#include <span>
#include <vector>

#include "engine/render/Primitives.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/Gl.h"

namespace engine {

// A streamed buffer of instances, grown when a frame needs more, otherwise reused.
class InstanceBuffer {
 public:
  ~InstanceBuffer();
  void Upload(std::span<const DrawInstance> instances);
  GLuint Id() const { return buffer_; }

 private:
  GLuint buffer_ = 0;
  size_t capacity_ = 0;
};

class MeshBank {
 public:
  MeshBank();
  ~MeshBank();
  MeshBank(const MeshBank&) = delete;
  MeshBank& operator=(const MeshBank&) = delete;

  // Binds the vertex array; then Draw each batch of instances held in `instances`.
  void Bind() const { glBindVertexArray(vao_); }
  void Draw(const InstanceBuffer& instances, Primitive mesh, uint32_t first, uint32_t count) const;

 private:
  struct Range {
    GLint baseVertex;
    GLsizei indexCount;
    size_t indexOffset;  // bytes
  };
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  std::array<Range, static_cast<size_t>(Primitive::Count)> ranges_{};
};

}  // namespace engine
