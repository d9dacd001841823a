/*
 * Turns the car's speed into needle rotation and compares the resulting angle with two marks, one
 * for the pulse and one for running out. The needle's transform is the fuel level: lateUpdate()
 * reads the angle back, adds to it and writes it, so no separate amount is kept. The time label
 * runs apart from this, on its own repeating tick.
 */
#include "game/world/Petrol.h"

#include <cmath>
#include <cstdio>

#include "game/flow/GameManager.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/core/Time.h"

namespace od {

namespace {
// Wraps an angle into (-180, 180]: 359 becomes -1 and -190 becomes 170.
float Signed(float degrees) {
  degrees = std::fmod(degrees, 360.f);
  if (degrees > 180.f) degrees -= 360.f;
  if (degrees <= -180.f) degrees += 360.f;
  return degrees;
}
}  // namespace

void Petrol::start() {
  if (!carController && car) carController = car->getComponent<VehicleController>();
  TimeFormat();
  invokeRepeating("TimeFormat", kTick, kTick);
}

void Petrol::TimeFormat() {
  // The count advances before the label check, so ticks() moves on without a label too.
  ++timer;
  if (!time) return;
  // Whole days drop out of the hours.
  const int hours = (timer / 3600) % 24;
  const int minutes = (timer / 60) % 60;
  const int seconds = timer % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  time->text = text;
}

float Petrol::needleAngle() const {
  return FuelNeedle ? Signed(FuelNeedle->transform().eulerAngles().z) : 0.f;
}

void Petrol::lateUpdate() {
  decrement = carController ? std::trunc(carController->speed()) : 0.f;
  if (!FuelNeedle || fuelEmpty) return;
  Transform& needle = FuelNeedle->transform();
  vec = needle.eulerAngles();
  vec.z = Signed(vec.z);
  // At speed 50 this is 800, and with factor 0.1 the needle climbs 80 degrees in a second.
  FuelNeedleRotation = decrement / 5.f * 80.f;
  vec.z += FuelNeedleRotation * Env::time().deltaTime() * factor;
  needle.setEulerAngles(vec);
  if (vec.z >= kEmpty) {
    if (reached) {
      runDry();
    } else if (GameManager::Instance) {
      GameManager::Instance->GameOver();
    }
  }
  // A gauge that has just run dry stays settled.
  if (!blink && !fuelEmpty && vec.z >= kLow) {
    if (Transform* gauge = needle.parent())
      Env::tweens().scale(*gauge, 1.25f, 1.f).setLoops(-1, LoopType::Yoyo).setLink(*this);
    blink = true;
  }
}

void Petrol::runDry() {
  if (carController) carController->stopEngine();
  if (Transform* gauge = FuelNeedle->transform().parent()) {
    // The endless pulse is stopped first, or it would go on competing with the tween back to scale
    // 1.
    Env::tweens().stopAll(*gauge);
    Env::tweens().scale(*gauge, 1.f, 1.f);
  }
  fuelEmpty = true;
  onFuelEnd.invoke();
}

}  // namespace od
