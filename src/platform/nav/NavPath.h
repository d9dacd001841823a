#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace od {

// How a destination stands against the navigation mesh.
enum class NavPathStatus {
  None,      // no destination asked for
  Complete,  // the path reaches the destination
  Partial,   // the destination cannot be reached: the path ends as near to it as the mesh allows
  Invalid,   // no path at all: the destination or the start is off the mesh, or there is no mesh
};

const char* navPathStatusName(NavPathStatus status);

// A path across the mesh as the points where it turns, the start first and the end last.
struct NavPath {
  NavPathStatus status = NavPathStatus::None;
  std::vector<glm::vec3> corners;

  // Units along the corners.
  float length() const;
};

}  // namespace od
