#pragma once
#include "platform/core/Component.h"

namespace od {

// Says in the log whether the loader reached it: "Mission Done" when what touches it is tagged
// "Loader", "Mission Failed" for anything else.
class PickObjects final : public Component {
  OD_COMPONENT(PickObjects)
 public:
  void onCollisionEnter(const Collision& c) override;
};

}  // namespace od
