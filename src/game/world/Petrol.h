#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/Text.h"

namespace od {

// The fuel gauge of a car. After every frame the needle climbs with the car's speed (whole
// units only: 1.6 degrees per second per unit of speed with the default factor); from 60
// degrees the gauge pulses, and at the empty mark of 80 degrees the level is lost, unless
// Reached() was called first: then the engine dies, the gauge settles, stops for good and
// onFuelEnd is raised once. It also shows an elapsed-time label that ticks every 0.25 s.
//
// The needle's z angle is read between -180 and 180 degrees, so a needle resting a hair below
// 0 does not read as 359 and run dry on its first frame.
class Petrol final : public Component {
  OD_COMPONENT(Petrol)
 public:
  Ref<GameObject> FuelNeedle;  // its parent is the gauge that pulses
  Ref<Text> time;              // the elapsed-time display
  Ref<Rigidbody> car;          // its VehicleController stands in for an empty carController
  Ref<VehicleController> carController;
  float decrement = 0.f;  // this frame's speed, truncated towards zero
  float factor = 0.1f;    // scales the needle's rate

 private:
  float FuelNeedleRotation = 0.f;  // degrees per second before frame time and factor
  glm::vec3 vec{0.f};              // the needle's Euler angles, degrees
  bool fuelEmpty = false;
  bool blink = false;
  bool reached = false;
  int timer = 0;  // ticks of the elapsed-time display

 public:
  Event onFuelEnd;

  static constexpr float kEmpty = 80.f;  // degrees
  static constexpr float kLow = 60.f;    // degrees: the pulse starts
  static constexpr float kTick = 0.25f;  // s between elapsed-time ticks

  void Reached() { reached = true; }
  // One tick of the elapsed-time display.
  void TimeFormat();
  // The needle's z angle, degrees in (-180, 180].
  float needleAngle() const;
  bool isEmpty() const { return fuelEmpty; }
  bool isBlinking() const { return blink; }
  bool isReached() const { return reached; }
  int ticks() const { return timer; }

  void start() override;
  void lateUpdate() override;
  void reflect(Reflector& r) override {
    r.field("FuelNeedle", FuelNeedle);
    r.field("time", time);
    r.field("car", car);
    r.field("carController", carController);
    r.field("decrement", decrement);
    r.field("factor", factor);
    r.field("onFuelEnd", onFuelEnd);
    r.method("Reached", this, &Petrol::Reached);
    r.method("TimeFormat", this, &Petrol::TimeFormat);
  }

 private:
  void runDry();
};

}  // namespace od
