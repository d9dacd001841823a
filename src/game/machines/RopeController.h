#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rope.h"

namespace od {

// The winch of the rope on its object: winds in while UpRope(true) holds, pays out while
// DownRope(true) holds (winding in wins when both do), at `maxSpeed`. On waking it sets the
// rope's lower link limit, lets a fixed rope grow by one link, and makes the link at the start
// kinematic so that end holds its place. A looped rope has no winch: the component switches
// itself off.
class RopeController final : public Component {
  OD_COMPONENT(RopeController)
 public:
  int minJointCount = 3;
  float maxSpeed = 5.f;      // m/s of rope
  float acceleration = 1.f;  // m/s^2, handed to the rope every frame
  float dampening = 1.f;     // 1/s, handed to the rope every frame

 private:
  Ref<Rope> rope;
  bool upRope = false;
  bool downRope = false;

 public:
  void reflect(Reflector& r) override;
  void awake() override;
  void update() override;
  void UpRope(bool state) { upRope = state; }
  void DownRope(bool state) { downRope = state; }

  bool windingIn() const { return upRope; }
  bool payingOut() const { return downRope; }
};

}  // namespace od
