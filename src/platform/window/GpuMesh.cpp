/*
 * Keeps one mesh in GPU buffers and draws many instances of it per call. upload() records the
 * vertex layout and index buffer in the vertex array and must come before drawing; drawInstanced()
 * adds only the per-instance pointers, which change with each batch. Both need the GL context
 * current, as does the destructor.
 */
#include "platform/window/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/InstanceBatcher.h"

namespace od {

GpuMesh::~GpuMesh() {
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const PrimitiveMesh& mesh) {
  // The names are made once, so a second upload refills the same buffers.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound first; drawInstanced() then needs
  // no index buffer of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // The per-instance slots advance once per instance; drawInstanced points them at the data.
  for (unsigned a = kModelAttribute; a <= kShadingAttribute; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  count_ = static_cast<int>(mesh.indices.size());
  // Starts from empty bounds so that a new upload does not keep the old mesh's extent.
  bounds_ = {};
  for (const MeshVertex& v : mesh.vertices) bounds_.merge(v.position);
}

void GpuMesh::drawInstanced(unsigned instanceBuffer, int first, int count) const {
  // count_ is zero until a mesh with indices is uploaded, so nothing is drawn before that.
  if (!count_ || count <= 0) return;
  using Instance = InstanceBatcher::Instance;
  glBindVertexArray(vao_);
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this must precede
  // the pointers below.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // GL 3.3 and GL ES 3.0 have no base instance: the attributes move to the batch instead.
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // Byte offset of the batch's first instance: if an Instance took 96 bytes, first = 10 would
  // start at 960.
  const std::size_t at = static_cast<std::size_t>(first) * sizeof(Instance);
  // A matrix attribute fills four consecutive vec4 slots, one per column; column 2 lies 32 bytes
  // into the model.
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(
        kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(at + offsetof(Instance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(at + offsetof(Instance, color)));
  glVertexAttribPointer(kShadingAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(at + offsetof(Instance, shading)));
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
  glBindVertexArray(0);
}

}  // namespace od
