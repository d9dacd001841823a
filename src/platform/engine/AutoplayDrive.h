#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/engine/AutoplayGoal.h"
#include "platform/engine/AutoplayRoute.h"
#include "platform/nav/NavWorld.h"

namespace od {

class GameObject;
class Scenario;
class VehicleController;

// One drive_to step: drives the car whose control flag is on (or the goal's `who`) to an object
// with the engine axes a controller's stick gives a car: "Vertical" for the throttle (and, held
// against the roll, the brake), "Horizontal" for the steering. The way is a navigation path of
// its own, baked for the car from the scene's static colliders with the car's half width (plus a
// margin) as the walker's radius, so it keeps a car's breadth from walls and takes only gaps a
// car fits through. It steers for a point ahead on the path (pure pursuit), slows for the turns
// ahead and for the goal so that it can brake to a stop within reach, backs off when it stops
// getting anywhere, and reverses onto a goal it overshot. The axes are let go when it ends.
class AutoplayDrive {
 public:
  explicit AutoplayDrive(AutoplayGoal goal);
  ~AutoplayDrive();
  AutoplayDrive(const AutoplayDrive&) = delete;
  AutoplayDrive& operator=(const AutoplayDrive&) = delete;

  // False, with `why` set, when the car has not stopped within reach at the time-out, or there
  // is no car to drive.
  bool run(Scenario& run, std::string& why);

  // How far from walls the car's path keeps: half the car's width plus this.
  static constexpr float kMargin = 0.35f;

 private:
  bool find(std::string& why);
  void bake();
  void pedals(float throttle, float steer);
  bool fail(const std::string& what, std::string& why) const;

  AutoplayGoal goal_;
  Scenario* run_ = nullptr;
  Ref<VehicleController> car_;
  Ref<GameObject> target_;
  NavWorld nav_;
  AutoplayRoute route_;
  float wheelBase_ = 2.6f;
};

}  // namespace od
