#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A placement slot for a block hanging from a crane (tagged "Connect"): the block is let go of,
// snapped into the slot over a second and stays there. Then the slot's `Animat` comes on and
// either the next slot and block of the chain are armed or, for the last slot, the level
// completes three seconds later. Each slot takes one block.
class BlockDetector final : public Component {
  OD_COMPONENT(BlockDetector)
 public:
  Ref<GameObject> Animat;              // on once the block is in place
  Ref<GameObject> Next;                // the next slot
  Ref<GameObject> NextBlock;           // the next block, made hookable
  float Px = 0.f, Py = 0.f, Pz = 0.f;  // the block's local position in the slot
  float Rx = 0.f, Ry = 0.f, Rz = 0.f;  // its local Euler angles
  bool isLast = false;

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override;

 private:
  void placed();
  Routine CompleteMyLevel();
};

}  // namespace od
