#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// An arrow that points at `target` every frame while it has one. The last one woken is
// published as `instance` so tasks can hand it a new goal.
class arrowLookat final : public Component {
  OD_COMPONENT(arrowLookat)
 public:
  static arrowLookat* instance;
  Ref<GameObject> target;

  void reflect(Reflector& r) override { r.field("target", target); }
  void awake() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace od
