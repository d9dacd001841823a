#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A parking place. A loader, truck or mobile crane (its collider tagged "Loader" or "Truck" two
// levels below the machine, or "Moblie Crane" one level below) that drives onto it is taken from
// the player, frozen and set onto the place's pose, and the level completes a second later. A
// loader leaves its load standing where it is and the camera pulls back. Unload() tips the
// truck's body and completes the level when it is down again.
class Parking final : public Component {
  OD_COMPONENT(Parking)
 public:
  Ref<GameObject> Door;     // the truck's tailgate
  Ref<GameObject> Trail;    // the truck's tipping body, resting at (0, 90, 0)
  Ref<GameObject> Pointer;  // the place's marker
  Ref<GameObject> Blocks;   // the loader's load
  Ref<GameObject> camera;   // carries the FollowCamera pulled back

  void onTriggerEnter(Collider& other) override;
  void Unload();
  void reflect(Reflector& r) override;

 private:
  void lock(GameObject* machine);
  Routine completeSoon();
  Routine pullBack();
  void tipBack();
  void closeDoor();
};

}  // namespace od
