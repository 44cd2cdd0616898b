/*
 * Packs the primitive meshes into shared GL buffers once, then draws runs of instances of them.
 * The constructor records where each mesh starts; a frame then uploads its instances, binds the
 * vertex array and calls Draw per batch. The instance attributes are pointed anew in each Draw, so
 * one vertex array serves several instance buffers. A current GL context is needed from
 * construction to destruction.
 */
#include "engine/render/gl/MeshBank.h"

#include <cstddef>

namespace engine {

InstanceBuffer::~InstanceBuffer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

// Replaces the whole content; batches drawn from this buffer must index the list uploaded last.
void InstanceBuffer::Upload(std::span<const DrawInstance> instances) {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  size_t bytes = instances.size_bytes();
  if (bytes > capacity_) {
    // Grows by half to spare later reallocations: 100 instances make room for 150, while 40 would
    // give 60 and so get the minimum of 64.
    capacity_ = std::max<size_t>(bytes * 3 / 2, 64 * sizeof(DrawInstance));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

MeshBank::MeshBank() {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
    MeshData m = BuildPrimitive(static_cast<Primitive>(i));
    // Taken before the mesh is appended, so the sizes so far are its start: after a first mesh of
    // 24 vertices and 36 indices, the second has base vertex 24 and byte offset 144. The indices
    // stay relative to their own mesh.
    ranges_[static_cast<size_t>(i)] = {static_cast<GLint>(vertices.size()), static_cast<GLsizei>(m.indices.size()),
                                       indices.size() * sizeof(uint32_t)};
    vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
    indices.insert(indices.end(), m.indices.begin(), m.indices.end());
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glGenBuffers(1, &indices_);
  // The vertex array records this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // Model columns and colour step once per instance, not per vertex; their pointers are set in
  // Draw.
  for (GLuint a = 2; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

MeshBank::~MeshBank() {
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteVertexArrays(1, &vao_);
}

// Needs Bind first, since the attribute pointers are written into the bound vertex array.
void MeshBank::Draw(const InstanceBuffer& instances, Primitive mesh, uint32_t first, uint32_t count) const {
  if (!count) return;
  glBindBuffer(GL_ARRAY_BUFFER, instances.Id());
  // GL 3.3 has no base instance: point the instance attributes at the batch instead.
  size_t base = first * sizeof(DrawInstance);
  // A matrix attribute takes four slots, one per column. The pointers refer to the buffer bound to
  // GL_ARRAY_BUFFER at this moment, hence the bind above.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<void*>(base + offsetof(DrawInstance, model) + c * sizeof(Vec4)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                        reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
  const Range& r = ranges_[static_cast<size_t>(mesh)];
  glDrawElementsInstancedBaseVertex(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.indexOffset),
                                    static_cast<GLsizei>(count), r.baseVertex);
}

}  // namespace engine
