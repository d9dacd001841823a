#pragma once
#include "platform/window/PrimitiveMesh.h"

namespace od {

// A mesh uploaded to the GPU: vertex array, vertex and index buffers. Attribute slots: 0
// position, 1 normal, 2 uv.
class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void upload(const PrimitiveMesh& mesh);
  void draw() const;
  bool empty() const { return count_ == 0; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  int count_ = 0;
};

}  // namespace od
