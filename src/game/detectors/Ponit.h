#pragma once
#include "platform/core/Component.h"

namespace od {

// A marked point of the scene. It reacts to nothing; `Assigned` is cleared when the scene
// starts and is there for scene authoring.
class Ponit final : public Component {
  OD_COMPONENT(Ponit)
 public:
  bool Assigned = false;

  void start() override { Assigned = false; }
  void reflect(Reflector& r) override { r.field("Assigned", Assigned); }
};

}  // namespace od
