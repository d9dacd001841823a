#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace od {

class Collider;
class Scene;
struct NavSettings;

// The solid surfaces a navigation mesh is baked from, as a triangle soup in world units: every
// triangle faces out of its solid, so an upward face is ground.
class NavGeometry {
 public:
  // The static colliders of `scene` (see NavSettings: enabled, solid, on the layer mask, carried
  // by no dynamic body, moved by no agent or path follower). Boxes and capsules bake as their
  // box, turned with their object; spheres as the box around them.
  static NavGeometry fromScene(const Scene& scene, const NavSettings& settings);
  // Whether `collider` belongs in the bake under `settings`.
  static bool bakes(const Collider& collider, const NavSettings& settings);

  // A box from its eight corners, indexed by bits (1: +x, 2: +y, 4: +z of its own frame), and the
  // world direction of its own +x, +y and +z (to tell which way each face looks).
  void addBox(const std::array<glm::vec3, 8>& corners, const std::array<glm::vec3, 3>& axes);
  // An axis-aligned box.
  void addBox(const glm::vec3& min, const glm::vec3& max);

  const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& triangles() const { return triangles_; }  // three indices each
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  bool empty() const { return triangles_.empty(); }
  glm::vec3 min() const { return min_; }
  glm::vec3 max() const { return max_; }
  int shapes() const { return shapes_; }  // boxes added

 private:
  std::vector<float> vertices_;
  std::vector<int> triangles_;
  glm::vec3 min_{0.f};
  glm::vec3 max_{0.f};
  int shapes_ = 0;
};

}  // namespace od
