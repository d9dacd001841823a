#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Turns its object to face `target` every frame, world up as up.
class LookAt final : public Component {
  OD_COMPONENT(LookAt)
 public:
  Ref<GameObject> target;

  void reflect(Reflector& r) override { r.field("target", target); }
  void update() override;
};

}  // namespace od
