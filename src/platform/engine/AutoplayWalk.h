#pragma once
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/engine/AutoplayGoal.h"
#include "platform/engine/AutoplayRoute.h"

namespace od {

class GameObject;
class Scenario;
class VirtualStick;

// One walk_to step: walks the character the player controls (the active object tagged "Player"
// with a CharacterMovement, or the goal's `who`) to an object along a navigation-mesh path, with
// the input a player walks with. A walk holds the movement keys (W, A, S, D: of the eight ways
// they go, the one nearest the wanted direction as the camera sees it); a run puts a finger on
// the on-screen stick that moves the character and pushes it the wanted way, or, in a scene
// without one, adds Left Shift to the keys. It lets go when the character will come to rest
// within reach, and walks on if it did not; it plans again when the goal moves or the character
// stops getting anywhere. Everything it holds is let go when it ends.
class AutoplayWalk {
 public:
  explicit AutoplayWalk(AutoplayGoal goal);
  ~AutoplayWalk();
  AutoplayWalk(const AutoplayWalk&) = delete;
  AutoplayWalk& operator=(const AutoplayWalk&) = delete;

  // False, with `why` set, when the character is not within reach at the time-out, or cannot be
  // walked at all.
  bool run(Scenario& run, std::string& why);

 private:
  bool find(std::string& why);
  // Pushes the input towards `direction` (world, flat); zero lets go.
  bool steer(glm::vec3 direction, std::string& why);
  void holdKeys(const std::set<std::string>& keys);
  void release();
  bool fail(const std::string& what, std::string& why) const;

  AutoplayGoal goal_;
  Scenario* run_ = nullptr;
  Ref<GameObject> walker_;
  Ref<GameObject> target_;
  Ref<VirtualStick> stick_;
  glm::vec2 stickCentre_{0.f};
  float stickPixels_ = 0.f;
  bool fingerDown_ = false;
  glm::ivec2 keyWay_{0};  // the keys' way held now: x is A/D, y is S/W
  std::set<std::string> held_;
  AutoplayRoute route_;
};

}  // namespace od
