#pragma once
#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"

class btActionInterface;
class btRigidBody;
struct btVehicleRaycaster;

namespace od {

class Rigidbody;

// A four-wheeled car on Bullet's raycast vehicle: the Rigidbody on its object is the chassis
// (its colliders are the body), and each wheel is a ray with a spring under a hard point, which
// drives, brakes and grips. It reads the driving input only while `controlEnabled` is on: throttle
// and reverse from the "Vertical" axis, steering from "Horizontal" (the on-screen controls'
// virtual axes, plus the keyboard's engine axes when `useEngineAxes` is on) and Space as the
// hand brake. The pedal against the way the car rolls brakes it, then drives it the other way.
//
// With the flag off the car is parked: brakes held, wheels straight. A car standing still with
// no drive asked for is held still and put to sleep, so it neither creeps nor jitters; input,
// a push or the ground moving under a wheel wakes it.
//
// The wheels are the four child objects named in `wheelFL` .. `wheelRR`: where they stand when
// the car is first built is where the wheels sit at rest, and every frame they are placed on
// their springs, turned by the steering and spun with the road. A car with no wheels named gets
// four placed from its colliders' bounds. A car without a Rigidbody gets one of 1200 kg.
//
// Speeds are in m/s (world units per second).
class VehicleController final : public Component {
  OD_COMPONENT(VehicleController)

 public:
  bool controlEnabled = true;     // the driver's seat is taken: only then is the input read
  float maxSpeed = 12.f;          // m/s forward; reverse is limited to half of it
  float acceleration = 6.f;       // m/s² at full throttle on level ground
  float brakeDeceleration = 9.f;  // m/s² with the brake pedal (or the hand brake) down
  float coastDeceleration = 4.f;  // m/s² with no pedal: engine braking and rolling resistance
  float turnRate = 90.f;          // degrees/s at which the front wheels turn to the steering
  float maxSteerAngle = 35.f;     // degrees of front-wheel lock; cut at speed to keep the grip
  bool useEngineAxes = true;
  // Signed speed along the car's forward axis, m/s, rewritten every frame; a scene may set it to
  // place a car already rolling.
  float currentSpeed = 0.f;

  Ref<GameObject> wheelFL, wheelFR, wheelRL, wheelRR;  // front wheels steer; all four drive
  float wheelRadius = 0.35f;                           // m
  float suspensionTravel = 0.25f;    // m the wheel may drop below its rest place, and rise above it
  float suspensionFrequency = 1.5f;  // Hz the loaded car bounces at on its springs
  float suspensionDamping = 0.5f;    // share of critical damping: 1 settles with no bounce
  float tireGrip = 1.8f;             // friction coefficient of the tyres on the ground
  int groundMask = Layers::kDefaultRaycastMask;  // layers the wheels stand on

  // How fast the car goes, m/s, whichever way: what a speedometer or a fuel gauge reads.
  float speed() const;
  // Signed along forward, m/s (negative when reversing).
  float forwardSpeed() const;
  bool engineRunning() const { return engineOn_; }
  // The engine dies: no more drive until startEngine(); the car rolls on and slows down, and
  // the brakes and steering still work.
  void stopEngine();
  void startEngine();
  void setControl(bool on) { controlEnabled = on; }
  // Stops the car where it is: no speed, no spin.
  void resetVelocity();
  // Whether each wheel stands on something, in the order FL, FR, RL, RR.
  bool wheelGrounded(int wheel) const;
  int wheelsGrounded() const;
  float steerAngle() const { return steer_; }  // degrees of the front wheels, + to the right

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;
  void reflect(Reflector& r) override {
    r.field("controlEnabled", controlEnabled);
    r.field("maxSpeed", maxSpeed);
    r.field("acceleration", acceleration);
    r.field("brakeDeceleration", brakeDeceleration);
    r.field("coastDeceleration", coastDeceleration);
    r.field("turnRate", turnRate);
    r.field("maxSteerAngle", maxSteerAngle);
    r.field("useEngineAxes", useEngineAxes);
    r.field("currentSpeed", currentSpeed);
    r.field("wheelFL", wheelFL);
    r.field("wheelFR", wheelFR);
    r.field("wheelRL", wheelRL);
    r.field("wheelRR", wheelRR);
    r.field("wheelRadius", wheelRadius);
    r.field("suspensionTravel", suspensionTravel);
    r.field("suspensionFrequency", suspensionFrequency);
    r.field("suspensionDamping", suspensionDamping);
    r.field("tireGrip", tireGrip);
    r.field("groundMask", groundMask);
    r.method("StopEngine", this, &VehicleController::stopEngine);
    r.method("StartEngine", this, &VehicleController::startEngine);
    r.method("SetControl", this, &VehicleController::setControl);
    r.method("ResetVelocity", this, &VehicleController::resetVelocity);
  }

  static constexpr int kWheels = 4;

 private:
  friend class PhysicsWorld;

  struct Wheel {
    glm::vec3 rest{0.f};                 // centre at rest, chassis frame (m)
    glm::quat restRotation{1, 0, 0, 0};  // the visual's rotation at rest, chassis frame
    float spin = 0.f;                    // radians rolled so far
    float spinRate = 0.f;                // radians per step, kept while airborne
    float drop = 0.f;                    // m below the rest place (negative: pushed up)
    bool grounded = false;
  };

  float axis(const char* name) const;
  void sanitize();
  void takeLayout();
  Rigidbody* chassis() const;
  // Builds the Bullet vehicle on `body` (the world owns it) / reads its wheels back.
  std::unique_ptr<btActionInterface> createVehicle(const Rigidbody& settings, btRigidBody& body,
                                                   btVehicleRaycaster& rays);
  void applyControls();  // the world calls it right before each step
  void readWheels();
  void placeWheels();

  std::array<Wheel, kWheels> wheels_{};
  bool layoutTaken_ = false;
  bool engineOn_ = true;
  bool warned_ = false;
  btActionInterface* vehicle_ = nullptr;  // owned by the physics world
  int registry_ = -1;                     // index in the physics world's list
  // Controls worked out in fixedUpdate, handed to the vehicle before the step.
  float engineForce_ = 0.f;  // N per wheel
  float brakeForce_ = 0.f;   // N per wheel
  float steer_ = 0.f;        // degrees
  float stillFor_ = 0.f;     // s the car has stood still with no drive asked for
  glm::vec3 lastPosition_{0.f};
  glm::quat lastRotation_{1, 0, 0, 0};
};

}  // namespace od
