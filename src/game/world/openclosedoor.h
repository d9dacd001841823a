#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The stop in front of the cell: when the escorted prisoner (tagged "prisner") walks into the
// volume, he and his escort stop, the player is told to open the door and the button panel
// comes up. The volume is spent at once, so this happens once.
class openclosedoor final : public Component {
  OD_COMPONENT(openclosedoor)
 public:
  Ref<GameObject> btndooropen;  // the button panel
  Ref<GameObject> officer;      // the escort: Animator and PathFollower
  Ref<GameObject> runtime;      // carries the instruction pop-up

  static constexpr const char* kInstruction = "go and open the door";
  static constexpr int kInstructionSeconds = 10;

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("btndooropen", btndooropen);
    r.field("officer", officer);
    r.field("runtime", runtime);
  }
};

}  // namespace od
