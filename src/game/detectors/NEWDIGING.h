#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Rides on an excavator bucket and counts dig-and-dump cycles, in level 3 only. Touching a dig
// area (tagged "DigArea") with an empty bucket fills it: the load (child 0) shows, dust (child
// 1) flies, the bucket tilts up, the dig area is used up and the dump place comes on. Touching
// the dump place (tagged "GravelPlace") with a full bucket dumps it: the heap there (its child
// 0) grows a stage and the bucket comes back level. The level is complete three seconds after
// the third dump; later dumps still grow the heap, up to the fifth.
class NEWDIGING final : public Component {
  OD_COMPONENT(NEWDIGING)
 public:
  Ref<GameObject> GravelPlace;  // the dump place, switched on at the first fill
  Ref<GameObject> Excavator;    // for scene authoring
  bool count = false;           // the bucket is full
  bool isPicked = false;

  // Dust on now, off again five seconds later (each call schedules its own end).
  void PlayDust();
  void StopDust();

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override;

  int digCount() const { return DigCount; }

 private:
  void fill(GameObject& digArea, int level);
  void dump(GameObject& gravelPlace);
  Routine Tarvik();

  Ref<GameObject> gravel;
  int DigCount = 0;  // dumps so far, 0 to 5
  [[maybe_unused]] int DigCountfour = 0;
  [[maybe_unused]] int DigCountfive = 0;
  [[maybe_unused]] int levltwocount = 0;
  [[maybe_unused]] int levlthreecount = 0;
};

}  // namespace od
