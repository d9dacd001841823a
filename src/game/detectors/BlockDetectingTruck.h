#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Sits on a block to be loaded onto a truck. When the truck's load bed (its volume tagged
// "TruckDetect") meets the block, the block rides on the truck, snapped into its place over a
// second. Then the next block of the chain can be loaded, or, after the last: in levels 4 and 7
// the loader's stage gives way to the next stage behind a screen fade; in any other level the
// level completes three seconds later.
class BlockDetectingTruck final : public Component {
  OD_COMPONENT(BlockDetectingTruck)
 public:
  float Px = 0.f, Py = 0.f, Pz = 0.f;  // the block's local position on the truck
  float Rx = 0.f, Ry = 0.f, Rz = 0.f;  // its local Euler angles
  Ref<GameObject> next;                // the next block (or, after the last, the next stage)
  Ref<GameObject> loaderlevel;  // the loader's stage, switched off after the last in levels 4, 7
  Ref<GameObject> control;      // the loader's controls, switched off then
  bool isLast = false;

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override;

 private:
  Routine loaderr();
  Routine CompleteMyLevel();
};

}  // namespace od
