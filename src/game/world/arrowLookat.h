#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace od {

// An arrow that points at `target` every frame while it has one. The last one woken is
// published as `instance` so tasks can hand it a new goal.
class arrowLookat final : public Component {
  OD_COMPONENT(arrowLookat)
 public:
  static arrowLookat* instance;
  Ref<GameObject> target;

  void reflect(Reflector& r) override { r.field("target", target); }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace od
