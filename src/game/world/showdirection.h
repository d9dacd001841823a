#pragma once
#include "platform/core/Component.h"

namespace od {

// The on-screen goal arrow: faces the active object tagged "newTarget", and holds still for a
// frame when there is none.
class showdirection final : public Component {
  OD_COMPONENT(showdirection)
 public:
  void update() override;
};

}  // namespace od
