#include "platform/physics/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace od {

namespace {

constexpr float kGravity = 9.81f;       // m/s², for the spring set-up and the parking brake
constexpr float kDefaultMass = 1200.f;  // kg, for a car that comes without a Rigidbody
constexpr float kRollingSpeed = 0.5f;   // m/s: slower than this the car counts as standing
constexpr float kTopSpeedBand = 1.f;    // m/s below the top speed over which the drive fades out
constexpr float kCorneringG = 0.9f;     // lateral grip the steering lock is cut to at speed, in g
constexpr float kStillMove = 5e-4f;     // m per step: moving less than this is standing still
constexpr float kStillTurn = 1e-4f;     // 1 - |dot| of the chassis rotation per step
constexpr float kStillTime = 0.3f;      // s of standing still before the car is held asleep
constexpr float kGroundShift = 5e-3f;   // m a wheel's ground may move before a held car wakes

const glm::vec3 kUp{0.f, 1.f, 0.f};
const glm::vec3 kAxle{1.f, 0.f, 0.f};

// Bullet's raycast vehicle, which rests while its chassis sleeps: the chassis is not simulated
// then, so springs pushing it would only pile up speed. Each step it looks again under its wheels
// and wakes the chassis when the ground went away or moved.
//
// The car applies its chassis' gravity itself, just before the springs and tyres act: Bullet runs
// vehicles after it has moved the bodies, so tyres braking against gravity applied earlier in the
// step would always be one step late, and a braked car would creep down every slope.
class RaycastCar final : public btRaycastVehicle {
 public:
  RaycastCar(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* rays,
             const Rigidbody& settings)
      : btRaycastVehicle(tuning, chassis, rays), settings_(settings) {}

  void updateAction(btCollisionWorld* world, btScalar step) override {
    btRigidBody* body = getRigidBody();
    if (body->getActivationState() == ISLAND_SLEEPING) {
      if (!asleep_) {
        asleep_ = true;
        for (int i = 0; i < getNumWheels() && i < VehicleController::kWheels; ++i) {
          contact_[i] = m_wheelInfo[i].m_raycastInfo.m_isInContact;
          length_[i] = m_wheelInfo[i].m_raycastInfo.m_suspensionLength;
        }
        return;
      }
      if (!groundMoved()) return;
      body->activate(true);
    }
    asleep_ = false;
    if (settings_.useGravity) {
      const btVector3 g = static_cast<btDynamicsWorld*>(world)->getGravity();
      body->setLinearVelocity(body->getLinearVelocity() + g * body->getLinearFactor() * step);
    }
    updateVehicle(step);
  }

 private:
  bool groundMoved() {
    for (int i = 0; i < getNumWheels() && i < VehicleController::kWheels; ++i) {
      btWheelInfo& w = m_wheelInfo[i];
      rayCast(w);
      if (w.m_raycastInfo.m_isInContact != contact_[i] ||
          std::abs(w.m_raycastInfo.m_suspensionLength - length_[i]) > kGroundShift)
        return true;
    }
    return false;
  }

  const Rigidbody& settings_;
  bool asleep_ = false;
  bool contact_[VehicleController::kWheels] = {};
  float length_[VehicleController::kWheels] = {};
};

// A tuning value that is negative or not a number would make the car run away or stick.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

void Sanitize(float& value, float fallback, float least, const char* name,
              const GameObject& object) {
  if (std::isfinite(value) && value >= least) return;
  Log::write("VehicleController on " + object.path() + ": " + name + " must be a number of " +
             number(least) + " or more; using " + number(fallback));
  value = fallback;
}

}  // namespace

void VehicleController::awake() {
  sanitize();
  if (!getComponent<Rigidbody>()) gameObject().addComponent<Rigidbody>()->mass = kDefaultMass;
}

void VehicleController::start() {
  sanitize();
  // A car placed already rolling.
  if (currentSpeed != 0.f)
    if (Rigidbody* rb = chassis()) rb->setVelocity(transform().forward() * currentSpeed);
  lastPosition_ = transform().position();
  lastRotation_ = transform().rotation();
}

void VehicleController::onEnable() {
  Env::physics().add(*this);
}

void VehicleController::onDisable() {
  Env::physics().remove(*this);
}

void VehicleController::sanitize() {
  // Scripts may retune a car at run time too, so this runs every step; each bad value is
  // replaced, so it is reported once.
  const GameObject& go = gameObject();
  Sanitize(maxSpeed, 12.f, 0.f, "maxSpeed", go);
  Sanitize(acceleration, 6.f, 0.f, "acceleration", go);
  Sanitize(brakeDeceleration, 9.f, 0.f, "brakeDeceleration", go);
  Sanitize(coastDeceleration, 4.f, 0.f, "coastDeceleration", go);
  Sanitize(turnRate, 90.f, 0.f, "turnRate", go);
  Sanitize(maxSteerAngle, 35.f, 0.f, "maxSteerAngle", go);
  maxSteerAngle = std::min(maxSteerAngle, 80.f);
  Sanitize(wheelRadius, 0.35f, 0.01f, "wheelRadius", go);
  Sanitize(suspensionTravel, 0.25f, 0.01f, "suspensionTravel", go);
  Sanitize(suspensionFrequency, 1.5f, 0.1f, "suspensionFrequency", go);
  Sanitize(suspensionDamping, 0.5f, 0.f, "suspensionDamping", go);
  Sanitize(tireGrip, 1.8f, 0.f, "tireGrip", go);
  if (!std::isfinite(currentSpeed)) {
    Log::write("VehicleController on " + go.path() +
               ": currentSpeed must be a number; stopping the car");
    currentSpeed = 0.f;
  }
}

Rigidbody* VehicleController::chassis() const {
  auto* rb = getComponent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

float VehicleController::speed() const {
  Rigidbody* rb = chassis();
  return rb ? glm::length(rb->velocity()) : 0.f;
}

float VehicleController::forwardSpeed() const {
  Rigidbody* rb = chassis();
  return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.f;
}

void VehicleController::stopEngine() {
  engineOn_ = false;
}

void VehicleController::startEngine() {
  engineOn_ = true;
}

void VehicleController::resetVelocity() {
  if (Rigidbody* rb = chassis()) {
    rb->setVelocity(glm::vec3(0.f));
    rb->setAngularVelocity(glm::vec3(0.f));
  }
  for (Wheel& w : wheels_) w.spinRate = 0.f;
  if (auto* car = static_cast<RaycastCar*>(vehicle_))
    for (int i = 0; i < car->getNumWheels(); ++i) car->getWheelInfo(i).m_deltaRotation = 0.f;
  currentSpeed = 0.f;
}

bool VehicleController::wheelGrounded(int wheel) const {
  return wheel >= 0 && wheel < kWheels && wheels_[wheel].grounded;
}

int VehicleController::wheelsGrounded() const {
  return static_cast<int>(
      std::count_if(wheels_.begin(), wheels_.end(), [](const Wheel& w) { return w.grounded; }));
}

float VehicleController::axis(const char* name) const {
  Input& input = Env::input();
  float value = input.virtualAxis(name);
  if (useEngineAxes) value += input.getAxis(name);
  if (!std::isfinite(value)) return 0.f;
  return Math::clamp(value, -1.f, 1.f);
}

void VehicleController::takeLayout() {
  if (layoutTaken_) return;
  layoutTaken_ = true;
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  const glm::quat inv = glm::inverse(t.rotation());
  const Ref<GameObject>* named[kWheels] = {&wheelFL, &wheelFR, &wheelRL, &wheelRR};
  bool any = false;
  for (int i = 0; i < kWheels; ++i) {
    if (GameObject* w = named[i]->get()) {
      wheels_[i].rest = inv * (w->transform().position() - p);
      wheels_[i].restRotation = inv * w->transform().rotation();
      any = true;
    }
  }
  if (any) return;
  // No wheels named: one near each corner of the body's box, on the ground at the origin's
  // height (or at the body's underside when the origin sits inside it).
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (Collider* c : gameObject().getComponentsInChildren<Collider>())
    if (!c->isTrigger && c->attachedRigidbody() == chassis()) {
      const Bounds b = c->bounds();
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner(k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y,
                               k & 4 ? b.max.z : b.min.z);
        const glm::vec3 local = inv * (corner - p);
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
      }
    }
  if (lo.x > hi.x) lo = hi = glm::vec3(0.f);
  const glm::vec3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const float y = lo.y >= 0.f ? wheelRadius : lo.y;
  const float x = std::max(half.x * 0.85f, 0.3f), z = std::max(half.z * 0.65f, 0.5f);
  wheels_[0].rest = {mid.x - x, y, mid.z + z};
  wheels_[1].rest = {mid.x + x, y, mid.z + z};
  wheels_[2].rest = {mid.x - x, y, mid.z - z};
  wheels_[3].rest = {mid.x + x, y, mid.z - z};
}

std::unique_ptr<btActionInterface> VehicleController::createVehicle(const Rigidbody& settings,
                                                                    btRigidBody& body,
                                                                    btVehicleRaycaster& rays) {
  takeLayout();
  // Springs: the loaded car bounces at suspensionFrequency, so the four together give an
  // acceleration of omega² per metre; Bullet scales each wheel's by the chassis mass.
  const float omega = 2.f * Math::Pi * suspensionFrequency;
  // m the springs give under the car's weight. Each step the car's weight first presses the
  // springs a little faster, which the dampers answer too, so they carry a share of it.
  const float dt = Env::time().fixedDeltaTime();
  const float sag =
      std::max(0.f, kGravity * (1.f - 2.f * suspensionDamping * omega * dt) / (omega * omega));
  const float mass = body.getInvMass() > 0.f ? 1.f / body.getInvMass() : kDefaultMass;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = omega * omega / kWheels;
  tuning.m_suspensionCompression = 2.f * suspensionDamping * omega / kWheels;
  tuning.m_suspensionDamping = tuning.m_suspensionCompression;
  tuning.m_frictionSlip = tireGrip;
  tuning.m_maxSuspensionForce = mass * kGravity * 3.f;
  // The hard point sits suspensionTravel above the wheel's rest place, and the spring's free
  // length is that plus the sag, so the loaded car rests where it was placed.
  const float restLength = suspensionTravel + sag;
  tuning.m_maxSuspensionTravelCm = restLength * 100.f;
  auto car = std::make_unique<RaycastCar>(tuning, &body, &rays, settings);
  car->setCoordinateSystem(0, 1, 2);
  for (int i = 0; i < kWheels; ++i) {
    const glm::vec3 hard = wheels_[i].rest + kUp * suspensionTravel;
    btWheelInfo& w = car->addWheel(btVector3(hard.x, hard.y, hard.z), btVector3(0, -1, 0),
                                   btVector3(-1, 0, 0), restLength, wheelRadius, tuning, i < 2);
    w.m_rotation = wheels_[i].spin;
    w.m_deltaRotation = wheels_[i].spinRate;
    w.m_steering = i < 2 ? glm::radians(steer_) : 0.f;
  }
  vehicle_ = car.get();
  return car;
}

void VehicleController::applyControls() {
  auto* car = static_cast<RaycastCar*>(vehicle_);
  if (!car) return;
  const float dt = Env::time().fixedDeltaTime();
  for (int i = 0; i < car->getNumWheels(); ++i) {
    car->applyEngineForce(engineForce_, i);
    // Bullet takes the brake as the most impulse a wheel may stop the car with in one step.
    car->setBrake(brakeForce_ * dt, i);
    car->setSteeringValue(i < 2 ? glm::radians(steer_) : 0.f, i);
  }
  if (engineForce_ != 0.f && car->getRigidBody()->getActivationState() == ISLAND_SLEEPING)
    car->getRigidBody()->activate(true);
}

void VehicleController::fixedUpdate() {
  sanitize();
  Rigidbody* rb = chassis();
  if (!rb) return;
  if (rb->isKinematic) {
    if (!warned_)
      Log::write("VehicleController on " + gameObject().path() +
                 ": its Rigidbody is kinematic; the car does not drive");
    warned_ = true;
    return;
  }
  const float dt = Env::time().deltaTime();
  const float v = forwardSpeed();
  currentSpeed = v;
  const float perWheel = rb->mass / kWheels;
  const float hold = perWheel * std::max(brakeDeceleration, kGravity);

  const bool driven = controlEnabled;
  const float throttle = driven ? axis("Vertical") : 0.f;
  const float steerInput = driven ? axis("Horizontal") : 0.f;
  float drive = 0.f, brake = 0.f;
  if (!driven) {
    brake = hold;  // parked
  } else if (Env::input().getKey("Space")) {
    brake = perWheel * brakeDeceleration;
  } else if (throttle * v < 0.f && std::abs(v) > kRollingSpeed) {
    brake = perWheel * brakeDeceleration * std::abs(throttle);  // the pedal against the roll
  } else if (throttle != 0.f && engineOn_) {
    const float top = throttle > 0.f ? maxSpeed : maxSpeed * 0.5f;
    const float along = throttle > 0.f ? v : -v;
    const float room = Math::clamp01((top - along) / kTopSpeedBand);
    drive = perWheel * acceleration * throttle * room;
  } else {
    brake = std::abs(v) < kRollingSpeed ? hold : perWheel * coastDeceleration;
  }
  engineForce_ = drive;
  brakeForce_ = brake;

  // At speed the lock is cut so the front tyres corner at about kCorneringG instead of sliding.
  const float wheelBase = std::max(0.5f, std::abs(wheels_[0].rest.z - wheels_[2].rest.z));
  float lock = maxSteerAngle;
  if (std::abs(v) > 0.1f)
    lock = std::min(lock, glm::degrees(std::atan(kCorneringG * kGravity * wheelBase / (v * v))));
  steer_ = Math::moveTowards(steer_, steerInput * lock, turnRate * dt);

  // Standing still with no drive asked for: hold the car asleep, so it neither creeps nor
  // jitters on its springs.
  const glm::vec3 p = transform().position();
  const glm::quat q = transform().rotation();
  const bool still = drive == 0.f && glm::length(p - lastPosition_) < kStillMove &&
                     1.f - std::abs(glm::dot(q, lastRotation_)) < kStillTurn &&
                     wheelsGrounded() == kWheels;
  stillFor_ = still ? stillFor_ + dt : 0.f;
  lastPosition_ = p;
  lastRotation_ = q;
  if (stillFor_ >= kStillTime && rb->sleepThreshold > 0.f && !rb->isSleeping()) rb->sleep();
}

void VehicleController::readWheels() {
  auto* car = static_cast<RaycastCar*>(vehicle_);
  if (!car) return;
  for (int i = 0; i < car->getNumWheels() && i < kWheels; ++i) {
    const btWheelInfo& w = car->getWheelInfo(i);
    wheels_[i].spin = w.m_rotation;
    wheels_[i].spinRate = w.m_deltaRotation;
    wheels_[i].drop = w.m_raycastInfo.m_suspensionLength - suspensionTravel;
    wheels_[i].grounded = w.m_raycastInfo.m_isInContact;
  }
}

void VehicleController::placeWheels() {
  const Ref<GameObject>* named[kWheels] = {&wheelFL, &wheelFR, &wheelRL, &wheelRR};
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  for (int i = 0; i < kWheels; ++i) {
    GameObject* visual = named[i]->get();
    if (!visual) continue;
    const Wheel& w = wheels_[i];
    const glm::quat turn =
        Math::angleAxis(i < 2 ? steer_ : 0.f, kUp) * glm::angleAxis(w.spin, kAxle) * w.restRotation;
    visual->transform().setPositionAndRotation(p + q * (w.rest - kUp * w.drop), q * turn);
  }
}

void VehicleController::update() {
  if (!chassis()) return;
  readWheels();
  currentSpeed = forwardSpeed();
  if (layoutTaken_) placeWheels();
}

}  // namespace od
