#pragma once
#include <cstddef>

#include "platform/render/Aabb.h"
#include "platform/window/PrimitiveMesh.h"

namespace od {

// A mesh uploaded to the GPU: vertex array, vertex and index buffers. Attribute slots: 0
// position, 1 normal, 2 uv; per instance (from a buffer handed to drawInstanced) 3..6 the model
// matrix's columns, 7 the colour and 8 the shading, as InstanceBatcher::Instance lays them out.
class GpuMesh {
 public:
  static constexpr unsigned kModelAttribute = 3;
  static constexpr unsigned kColorAttribute = 7;
  static constexpr unsigned kShadingAttribute = 8;

  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void upload(const PrimitiveMesh& mesh);
  // `count` instances of InstanceBatcher::Instance from `instanceBuffer`, from the `first`.
  void drawInstanced(unsigned instanceBuffer, int first, int count) const;
  bool empty() const { return count_ == 0; }
  // Around the vertices, in the mesh's own space.
  const Aabb& bounds() const { return bounds_; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  int count_ = 0;
  Aabb bounds_;
};

}  // namespace od
