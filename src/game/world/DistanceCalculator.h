#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The escort check. Once armed, the level is lost (GameOver) in the first frame this object is
// MinimumDistance or more from Target, and won (LevelComplete, and this object's body made
// kinematic) when this object enters a volume tagged "destination" closer than that.
//
// The arming switch, CheckDistance, is one value for the whole program run: the escort task
// arms it and nothing disarms it, so it outlives scene loads and a replay of the escort's
// level checks from its first frame. It remembers the level that armed it, and holds only
// there: a check woken in another level finds it armed elsewhere and disarms it (one log
// line), so an escort left armed cannot lose a level that has no escort task.
class DistanceCalculator final : public Component {
  OD_COMPONENT(DistanceCalculator)
 public:
  class Arming {
   public:
    // Arming notes the current level (Preferences' Level).
    Arming& operator=(bool on);
    operator bool() const { return on_; }
    int level() const { return level_; }  // the level that armed it; 0 while unarmed

   private:
    bool on_ = false;
    int level_ = 0;
  };

  Ref<GameObject> Target;       // the object to stay close to
  static Arming CheckDistance;  // false when the program starts
  float MinimumDistance = 0.f;  // units: the allowed separation
  bool armed = false;           // read-out: CheckDistance as this check saw it last frame

  // For scene events: arms (or disarms) the class-wide check.
  void SetCheckDistance(bool on) { CheckDistance = on; }
  float distance() const;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("Target", Target);
    r.field("MinimumDistance", MinimumDistance);
    r.field("armed", armed);
    r.method("SetCheckDistance", this, &DistanceCalculator::SetCheckDistance);
  }

 private:
  // Drops an arming made in another level (see above); whether the check holds here.
  static bool holdsHere();
};

}  // namespace od
