#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace od {

// A small arcade drive for box cars: throttle from the "Vertical" axis, steering from
// "Horizontal" (the on-screen controls' virtual axes, plus the keyboard's engine axes when
// `useEngineAxes` is on). It moves its own Transform along its forward axis, so a kinematic
// Rigidbody on the same object follows and pushes other bodies aside.
class VehicleController final : public Component {
  OD_COMPONENT(VehicleController)

 public:
  bool controlEnabled = true;     // off: the inputs are ignored and the car coasts to a stop
  float maxSpeed = 12.f;          // units/s forward; reverse is limited to half of it
  float acceleration = 6.f;       // units/s² towards the speed the throttle asks for
  float turnRate = 90.f;          // degrees/s at full steer once moving at 2 units/s or more
  float coastDeceleration = 4.f;  // units/s² with no throttle
  bool useEngineAxes = true;
  // Signed speed along the car's forward axis, units/s, rewritten every frame; a scene may set
  // it to place a car already rolling.
  float currentSpeed = 0.f;
  // Moving the Transform would take the car through walls, so a ray from `bumperHeight` above
  // the origin looks ahead (or behind when reversing) for solid shapes on `bumperMask`: the
  // car stops with its end `bumperLength` from the origin against them. 0 turns it off.
  int bumperMask = Layers::kDefaultRaycastMask;
  float bumperLength = 2.f;
  float bumperHeight = 0.5f;

  float speed() const { return currentSpeed; }
  bool engineRunning() const { return engineOn_; }
  // Halts the car at once and ignores the throttle until startEngine().
  void stopEngine();
  void startEngine();

  void awake() override;
  void update() override;
  void reflect(Reflector& r) override {
    r.field("controlEnabled", controlEnabled);
    r.field("maxSpeed", maxSpeed);
    r.field("acceleration", acceleration);
    r.field("turnRate", turnRate);
    r.field("coastDeceleration", coastDeceleration);
    r.field("useEngineAxes", useEngineAxes);
    r.field("currentSpeed", currentSpeed);
    r.field("bumperMask", bumperMask);
    r.field("bumperLength", bumperLength);
    r.field("bumperHeight", bumperHeight);
    r.method("StopEngine", this, &VehicleController::stopEngine);
    r.method("StartEngine", this, &VehicleController::startEngine);
  }

 private:
  float axis(const char* name) const;
  void sanitize();
  // How far the car may go along `dir` this frame, at most `wanted`.
  float clearance(const glm::vec3& dir, float wanted) const;

  bool engineOn_ = true;
};

}  // namespace od
