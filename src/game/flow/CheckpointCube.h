#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A checkpoint: the trigger volume on its object tells the game controller that the player
// stands in it (GameManager.CurrentTrigger) and shows the interact control, whose click starts
// the next task. Only bodies tagged exactly "Player" count.
//
// Leaving any checkpoint clears CurrentTrigger, whichever checkpoint it names, so leaving one of
// two overlapping checkpoints leaves the player standing in none. Switching the checkpoint off
// hides the control but leaves CurrentTrigger as it is.
class CheckpointCube final : public Component {
  OD_COMPONENT(CheckpointCube)
 public:
  Ref<GameObject> InteractButton;  // the on-screen control; its click calls CheckTaskManager()

  static constexpr const char* kPlayerTag = "Player";

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onDisable() override;
  void reflect(Reflector& r) override { r.field("InteractButton", InteractButton); }
};

}  // namespace od
