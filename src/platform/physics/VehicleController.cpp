#include "platform/physics/VehicleController.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace od {

namespace {
constexpr float kFullSteerSpeed = 2.f;  // below this the car turns proportionally less

// A tuning value that is negative or not a number would make the car run away or stick.
void Sanitize(float& value, float fallback, const char* name, const GameObject& object) {
  if (std::isfinite(value) && value >= 0.f) return;
  Log::write("VehicleController on " + object.path() + ": " + name +
             " must be a number of 0 or more; using " + std::to_string(fallback));
  value = fallback;
}
}  // namespace

void VehicleController::awake() {
  sanitize();
}

void VehicleController::sanitize() {
  // Scripts may retune a car at run time too, so this runs every frame; each bad value is
  // replaced, so it is reported once.
  Sanitize(maxSpeed, 12.f, "maxSpeed", gameObject());
  Sanitize(acceleration, 6.f, "acceleration", gameObject());
  Sanitize(turnRate, 90.f, "turnRate", gameObject());
  Sanitize(coastDeceleration, 4.f, "coastDeceleration", gameObject());
  Sanitize(bumperLength, 2.f, "bumperLength", gameObject());
  if (!std::isfinite(currentSpeed)) {
    Log::write("VehicleController on " + gameObject().path() +
               ": currentSpeed must be a number; stopping the car");
    currentSpeed = 0.f;
  }
}

float VehicleController::axis(const char* name) const {
  Input& input = Env::input();
  float value = input.virtualAxis(name);
  if (useEngineAxes) value += input.getAxis(name);
  if (!std::isfinite(value)) return 0.f;
  return Math::clamp(value, -1.f, 1.f);
}

void VehicleController::stopEngine() {
  currentSpeed = 0.f;
  engineOn_ = false;
}

void VehicleController::startEngine() {
  engineOn_ = true;
}

void VehicleController::update() {
  sanitize();
  const float dt = Env::time().deltaTime();
  if (dt <= 0.f) return;
  const bool driven = controlEnabled && engineOn_;
  const float throttle = driven ? axis("Vertical") : 0.f;
  const float steer = driven ? axis("Horizontal") : 0.f;

  if (throttle != 0.f) {
    const float wanted = throttle > 0.f ? throttle * maxSpeed : throttle * maxSpeed * 0.5f;
    currentSpeed = Math::moveTowards(currentSpeed, wanted, acceleration * dt);
  } else {
    currentSpeed = Math::moveTowards(currentSpeed, 0.f, coastDeceleration * dt);
  }

  Transform& t = transform();
  if (steer != 0.f && currentSpeed != 0.f) {
    // Turning follows the wheels: none at a standstill, mirrored when reversing.
    const float grip = Math::clamp(currentSpeed / kFullSteerSpeed, -1.f, 1.f);
    const float yaw = steer * turnRate * grip * dt;
    t.setRotation(Math::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)) * t.rotation());
  }
  if (currentSpeed == 0.f) return;
  const glm::vec3 dir = currentSpeed > 0.f ? t.forward() : -t.forward();
  const float wanted = std::abs(currentSpeed) * dt;
  const float allowed = clearance(dir, wanted);
  if (allowed < wanted) currentSpeed = 0.f;  // bumped
  t.setPosition(t.position() + dir * allowed);
}

float VehicleController::clearance(const glm::vec3& dir, float wanted) const {
  if (bumperMask == 0) return wanted;
  const Transform& t = transform();
  const glm::vec3 origin = t.position() + t.up() * bumperHeight;
  // Triggers are volumes to drive through; look on past each one.
  glm::vec3 from = origin;
  float reach = bumperLength + wanted;
  for (int i = 0; i < 8 && reach > 0.f; ++i) {
    RaycastHit hit;
    if (!Physics::raycast(from, dir, reach, hit, bumperMask)) return wanted;
    const float along = glm::dot(hit.point - origin, dir);
    if (!hit.collider || !hit.collider->isTrigger)
      return Math::clamp(along - bumperLength, 0.f, wanted);
    constexpr float kPast = 0.01f;
    from = hit.point + dir * kPast;
    reach = bumperLength + wanted - along - kPast;
  }
  return wanted;
}

}  // namespace od
