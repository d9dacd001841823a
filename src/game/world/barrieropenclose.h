#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The barrier worked by a guard: opens while a body tagged "Player" is in the volume in front of it
// and closes when one leaves. It keeps no count of who is inside, so the doors follow every entry
// and exit.
class barrieropenclose final : public Component {
  OD_COMPONENT(barrieropenclose)
 public:
  Ref<GameObject> soldier;  // plays "open" / "close"

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override { r.field("soldier", soldier); }

 private:
  void swing(bool open);
};

}  // namespace od
