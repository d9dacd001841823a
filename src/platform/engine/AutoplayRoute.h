#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/NavPath.h"

namespace od {

class NavWorld;

// The way an autoplay step steers along: the corners of a navigation-mesh path from where the
// walker or car stands to its goal, and how far along them it has got. Distances are flat (x
// and z): the ground's height is the mesh's business, not the steering's.
class AutoplayRoute {
 public:
  // A turn of the route still ahead: how far off along the route, and by how many degrees.
  struct Turn {
    float distance = 0.f;
    float degrees = 0.f;
  };

  // Plans from `from` to `goal` on `nav`. A goal that is off the mesh (inside a car, a wall, a
  // counter) is approached at the nearest point of the mesh on rings round it, out to `reach`;
  // with no mesh, or no point found, the route is the straight line to the goal.
  void plan(NavWorld* nav, glm::vec3 from, glm::vec3 goal, float reach);

  // Moves the progress on to the part of the route nearest `at` (never back), and returns the
  // point `ahead` metres further along it (the end at most).
  glm::vec3 steerPoint(glm::vec3 at, float ahead);
  // Metres left along the route from the progress point.
  float remaining() const;
  // The turns ahead of the progress point within `within` metres, nearest first.
  std::vector<Turn> turnsAhead(float within) const;

  const std::vector<glm::vec3>& corners() const { return corners_; }
  glm::vec3 goal() const { return goal_; }  // the goal the route was planned for
  glm::vec3 end() const { return corners_.empty() ? goal_ : corners_.back(); }
  NavPathStatus status() const { return status_; }  // None: the straight line, no mesh used

  static float flat(glm::vec3 a, glm::vec3 b);

 private:
  // The point of segment `i` nearest `at`, and its parameter along it (0..1).
  glm::vec3 nearestOn(std::size_t i, glm::vec3 at, float& t) const;

  std::vector<glm::vec3> corners_;
  std::size_t segment_ = 0;  // corners_[segment_] .. corners_[segment_ + 1] is where we are
  float along_ = 0.f;        // 0..1 on that segment
  glm::vec3 goal_{0.f};
  NavPathStatus status_ = NavPathStatus::None;
};

}  // namespace od
