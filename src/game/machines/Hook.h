#pragma once
#include "platform/core/Component.h"

namespace od {

// A crane hook that takes up whatever body tagged "PickAble" it touches: the load becomes a child
// of the hook and stops being simulated, and hangs there for good.
class Hook final : public Component {
  OD_COMPONENT(Hook)
 public:
  void onCollisionEnter(const Collision& c) override;
};

}  // namespace od
