#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/render/Aabb.h"

namespace od {

// The six planes of a view volume, taken from a view-projection matrix with OpenGL's clip depth
// (-w..w): a camera's perspective or a light's orthographic box alike. Planes face inwards and
// are normalised, so a plane's value at a point is its distance in metres.
class Frustum {
 public:
  Frustum() = default;  // holds everything
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the box lies wholly outside one plane. A box that crosses the volume's
  // corner region without touching it can still pass: it is drawn for nothing, never missed.
  bool intersects(const Aabb& box) const;
  const std::array<glm::vec4, 6>& planes() const { return planes_; }

 private:
  // left, right, bottom, top, near, far: (normal, offset), inside where dot(n, p) + d >= 0.
  std::array<glm::vec4, 6> planes_{};
};

}  // namespace od
