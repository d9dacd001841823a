#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace od {

// Turns its object to face `target` every frame, world up as up.
class LookAt final : public Component {
  OD_COMPONENT(LookAt)
 public:
  Ref<GameObject> target;

  void reflect(Reflector& r) override { r.field("target", target); }
  void Update() override;
};

}  // namespace od
