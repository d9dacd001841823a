/*
 * Holds the driving state that on-screen controls write through the methods bound in reflect. The
 * handlers only store values, unclamped, and act on nothing themselves; a reader takes the fields
 * as they stand. Throttle and steering are written by separate handlers, so neither disturbs the
 * other. ResetScene stands apart and reloads the active scene.
 */
#include "game/menus/controlHub.h"

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace od {

void controlHub::start() {
  reverse = false;
}

void controlHub::Accelerate(float race) {
  Vertical = race;
  VerticalMassShift = race;
  reverse = false;
}

// Stores race with the sign it is given; only the reverse flag marks the direction, and it stays
// set until another handler clears it.
void controlHub::Reverse(float race) {
  Vertical = race;
  VerticalMassShift = race;
  reverse = true;
}

// Stores race as the new throttle too, so a release has to pass 0 to stop it.
void controlHub::ReverseUp(float race) {
  Vertical = race;
  VerticalMassShift = race;
  reverse = false;
}

void controlHub::RightLeftMove(float rightleftval) {
  Horizontal = rightleftval;
  HorizontalMassShift = rightleftval;
}

// Leaves the throttle as it was. The rear brake set here is let go only by reverseButtonClickedUp,
// as Accelerate and ReverseUp clear just the reverse flag.
void controlHub::reverseButtonClicked() {
  reverse = true;
  rearBrakeOn = true;
  Log::write("Reverse ButtonTrue");
}

void controlHub::reverseButtonClickedUp() {
  reverse = false;
  rearBrakeOn = false;
}

void controlHub::ResetScene() {
  SceneManager& scenes = Env::scenes();
  Scene* active = scenes.activeScene();
  if (!active) {
    Log::write("controlHub: no scene to restart");
    return;
  }
  // Index 0 is a valid build entry, so only a negative one goes by name.
  if (active->buildIndex >= 0)
    scenes.loadScene(active->buildIndex);
  else
    scenes.loadScene(active->name());  // a scene outside the build list: reload it by name
}

void controlHub::reflect(Reflector& r) {
  r.field("Vertical", Vertical);
  r.field("Horizontal", Horizontal);
  r.field("VerticalMassShift", VerticalMassShift);
  r.field("HorizontalMassShift", HorizontalMassShift);
  r.field("ESPMode", ESPMode);
  r.field("rearBrakeOn", rearBrakeOn);
  r.field("restartBike", restartBike);
  r.field("fullRestartBike", fullRestartBike);
  r.field("reverse", reverse);
  r.method("Accelerate", this, &controlHub::Accelerate);
  r.method("Reverse", this, &controlHub::Reverse);
  r.method("ReverseUp", this, &controlHub::ReverseUp);
  r.method("RightLeftMove", this, &controlHub::RightLeftMove);
  r.method("reverseButtonClicked", this, &controlHub::reverseButtonClicked);
  r.method("reverseButtonClickedUp", this, &controlHub::reverseButtonClickedUp);
  r.method("ResetScene", this, &controlHub::ResetScene);
}

}  // namespace od
