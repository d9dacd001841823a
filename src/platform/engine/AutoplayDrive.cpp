#include "platform/engine/AutoplayDrive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/engine/AutoplaySteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenario.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VehicleController.h"

namespace od {

namespace {

constexpr float kCruiseShare = 0.75f;  // of the car's top speed it cruises at
constexpr float kCornerSpeed = 3.f;    // m/s it takes a right-angle turn at, at most
constexpr float kPlanDecel = 2.5f;     // m/s² it plans its slowing with (the brakes do 9)
constexpr float kStopped = 0.3f;       // m/s: slower than this the car stands
constexpr float kRolling = 0.5f;       // m/s: the car's own idea of standing
constexpr float kTurnsWithin = 40.f;   // m of route ahead whose turns it slows for
constexpr float kSharpTurn = 60.f;     // degrees off the aim point past which it crawls
constexpr float kCrawl = 3.f;          // m/s
constexpr float kReverseSpeed = 2.f;   // m/s backing onto an overshot goal
constexpr float kBackOnto = 8.f;       // m: a goal behind nearer than this is backed onto
constexpr double kStuckAfter = 1.5;    // s of pushing without moving
constexpr double kBackOff = 1.5;       // s of backing off then

glm::vec3 flatUnit(glm::vec3 v) {
  v.y = 0.f;
  float l = glm::length(v);
  return l > 1e-5f ? v / l : glm::vec3(0.f);
}

std::string metres(float m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(m));
  return text;
}

// The pedal ("Vertical") that brings the car from `v` towards `target` m/s (signed along its
// forward): into the speed, against the roll to brake, nothing to let the car hold itself still.
float pedal(float target, float v) {
  const float sign = v < 0.f ? -1.f : 1.f;
  if (std::abs(target) < 0.2f) return std::abs(v) > kRolling ? -sign : 0.f;
  if (target * v < 0.f && std::abs(v) > kRolling) return -sign;
  const float err = target - v;
  if (target > 0.f)
    return err > 0.f ? std::clamp(0.15f + 0.5f * err, 0.f, 1.f)
                     : (v > kRolling ? std::clamp(0.5f * err, -1.f, 0.f) : 0.f);
  return err < 0.f ? std::clamp(-0.15f + 0.5f * err, -1.f, 0.f)
                   : (v < -kRolling ? std::clamp(0.5f * err, 0.f, 1.f) : 0.f);
}

}  // namespace

AutoplayDrive::AutoplayDrive(AutoplayGoal goal) : goal_(std::move(goal)) {}

AutoplayDrive::~AutoplayDrive() {
  if (run_) pedals(0.f, 0.f);
}

bool AutoplayDrive::fail(const std::string& what, std::string& why) const {
  why = "drive_to " + goal_.target + ": " + what;
  return false;
}

void AutoplayDrive::pedals(float throttle, float steer) {
  Input& input = run_->engine().input();
  input.setAxisOverride("Vertical", throttle);
  input.setAxisOverride("Horizontal", steer);
}

bool AutoplayDrive::find(std::string& why) {
  Scene* scene = run_->engine().scenes().activeScene();
  if (!scene) return fail("no scene is running", why);
  GameObject* target = scene->findPath(goal_.target);
  if (!target) return fail("there is no object at " + goal_.target, why);
  target_ = target;

  VehicleController* car = nullptr;
  if (!goal_.who.empty()) {
    GameObject* go = scene->findPath(goal_.who);
    if (!go) return fail("there is no object at " + goal_.who, why);
    car = go->getComponent<VehicleController>();
    if (!car) return fail(go->path() + " has no VehicleController", why);
    if (!car->isActiveAndEnabled()) return fail(go->path() + " is inactive", why);
    if (!car->controlEnabled) return fail(go->path() + " has its control flag off", why);
  } else {
    std::string cars;
    for (VehicleController* v : scene->findObjectsOfType<VehicleController>()) {
      if (!v->controlEnabled) continue;
      if (car) {
        cars += cars.empty() ? car->gameObject().path() : "";
        cars += ", " + v->gameObject().path();
      }
      if (!car) car = v;
    }
    if (!car) return fail("no active car has its control flag on", why);
    if (!cars.empty())
      return fail("several cars have their control flag on (" + cars + "): name one with \"who\"",
                  why);
  }
  car_ = car;
  if (car->wheelFL && car->wheelRL)
    wheelBase_ = std::max(0.5f, std::abs(glm::dot(car->wheelFL->transform().position() -
                                                      car->wheelRL->transform().position(),
                                                  flatUnit(car->transform().forward()))));
  return true;
}

void AutoplayDrive::bake() {
  VehicleController& car = *car_;
  float halfWidth = 0.f;
  for (Collider* c : car.gameObject().getComponentsInChildren<Collider>())
    if (!c->isTrigger)
      halfWidth =
          std::max(halfWidth, c->localHalfExtents().x * std::abs(c->transform().lossyScale().x));
  if (!(halfWidth > 0.f)) halfWidth = 0.9f;
  NavSettings s = Env::nav().settings();
  s.agentRadius = halfWidth + kMargin;
  s.agentHeight = std::max(s.agentHeight, 2.f);
  // A car's mesh need not follow walls as closely as a walker's, and bakes faster coarser.
  s.cellSize = std::max(s.cellSize, 0.25f);
  // Roads are flat or gently sloped boxes: the polygons' own corners give their surface, and
  // sampling heights over them was most of each bake's time.
  s.detailSampleDistance = 0.f;
  // The car's middle stands a car's half width or more from the carved edge of the mesh.
  s.snapExtents = glm::max(s.snapExtents, glm::vec3(s.agentRadius + 1.f, 2.f, s.agentRadius + 1.f));
  nav_.setSettings(s);
  nav_.bakeNow();
}

bool AutoplayDrive::run(Scenario& run, std::string& why) {
  run_ = &run;
  if (!find(why)) return false;
  bake();
  Engine& engine = run.engine();

  double elapsed = 0.0, pushing = 0.0, backOffUntil = -1.0;
  float backOffSteer = 0.f;
  route_.plan(&nav_, car_->transform().position(), target_->transform().position(), goal_.reach);

  for (;;) {
    if (!car_ || !car_->isActiveAndEnabled())
      return fail("the car " + (car_ ? car_->gameObject().path() : goal_.who) + " is gone", why);
    if (!target_) return fail("the goal is gone", why);
    VehicleController& car = *car_;
    const glm::vec3 at = car.transform().position();
    const glm::vec3 goal = target_->transform().position();
    const glm::vec3 fwd = flatUnit(car.transform().forward());
    const glm::vec3 right = flatUnit(car.transform().right());
    const float v = car.forwardSpeed();
    const float left = AutoplayRoute::flat(at, goal);

    if (left <= goal_.reach && std::abs(v) < kStopped) {
      pedals(0.f, 0.f);
      return true;
    }
    if (elapsed + 1e-6 >= goal_.timeout) {
      std::string stopped =
          left <= goal_.reach ? " (still rolling at " + metres(std::abs(v)) + " m/s)" : "";
      return fail(
          metres(left) + " m short after " + AutoplaySteps::seconds(goal_.timeout) + " s" + stopped,
          why);
    }
    if (AutoplayRoute::flat(route_.goal(), goal) > std::max(1.f, goal_.reach))
      route_.plan(&nav_, at, goal, goal_.reach);  // the goal moved

    const float lookAhead = std::clamp(std::abs(v) * 0.8f + 3.f, 3.5f, 12.f);
    glm::vec3 aim = route_.steerPoint(at, lookAhead);
    if (route_.remaining() < 0.5f) aim = goal;
    const glm::vec3 to = aim - at;
    const float ahead = glm::dot(to, fwd), side = glm::dot(to, right);
    const float alpha = std::atan2(side, ahead);  // radians, + to the right
    const float distance = std::max(1.f, std::sqrt(ahead * ahead + side * side));
    const float lock = std::max(1.f, car.maxSteerAngle);

    float target = car.maxSpeed * kCruiseShare;
    for (const AutoplayRoute::Turn& t : route_.turnsAhead(kTurnsWithin)) {
      const float corner = std::max(kCornerSpeed, target * (1.f - t.degrees / 100.f));
      target = std::min(target, std::sqrt(corner * corner + 2.f * kPlanDecel * t.distance));
    }
    const float stopLeft = std::max(0.f, std::min(route_.remaining(), left) - 0.3f * goal_.reach);
    target = std::min(target, std::sqrt(2.f * kPlanDecel * stopLeft));
    if (std::abs(glm::degrees(alpha)) > kSharpTurn) target = std::min(target, kCrawl);

    float steer = std::clamp(
        glm::degrees(std::atan(2.f * wheelBase_ * std::sin(alpha) / distance)) / lock, -1.f, 1.f);
    // A goal close behind (overshot, or just past a corner): back onto it.
    const glm::vec3 toGoal = goal - at;
    if (glm::dot(toGoal, fwd) < 0.f && left < kBackOnto && left > goal_.reach) {
      const float behind = std::atan2(glm::dot(toGoal, right), -glm::dot(toGoal, fwd));
      steer = std::clamp(glm::degrees(behind) / lock, -1.f, 1.f);
      target = -std::min(kReverseSpeed,
                         std::sqrt(2.f * kPlanDecel * std::max(0.f, left - 0.3f * goal_.reach)));
    }
    if (left <= goal_.reach) target = 0.f;

    float throttle = pedal(target, v);
    // Pushing and getting nowhere (a kerb, a wall, another car): back off the other way a
    // little, then plan again from there.
    const float dt = engine.time().timeScale() == 0.f ? 0.f : engine.time().deltaTime();
    if (elapsed < backOffUntil) {
      throttle = target >= 0.f ? -0.6f : 0.6f;
      steer = backOffSteer;
    } else {
      pushing = std::abs(throttle) > 0.2f && std::abs(v) < kStopped ? pushing + dt : 0.0;
      if (pushing >= kStuckAfter) {
        pushing = 0.0;
        backOffUntil = elapsed + kBackOff;
        backOffSteer = -steer;
        nav_.rebake();  // a gate may have closed, a kinematic body moved in the way
      }
    }
    pedals(throttle, steer);
    if (!AutoplaySteps::frame(run, elapsed, why)) return false;
    if (backOffUntil > 0.0 && elapsed >= backOffUntil && car_) {
      backOffUntil = -1.0;
      route_.plan(&nav_, car_->transform().position(), goal, goal_.reach);
    }
  }
}

}  // namespace od
