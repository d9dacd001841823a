#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace od {

// Pulls its own body towards the `magnet` point while it is nearer than `distance`, the harder
// the further inside the reach it is: the force is the offset times forceFactor, every frame.
class Magnet final : public Component {
  OD_COMPONENT(Magnet)
 public:
  Ref<GameObject> magnet;    // the magnet point
  float forceFactor = 10.f;  // N per m of offset, scaled by the frame time
  float distance = 10.f;     // m, the reach
  Ref<Rigidbody> rb;         // its own body, found when the scene starts

 private:
  Ref<GameObject> trans;

 public:
  std::string tag_hook = "Hook";  // not read

  void reflect(Reflector& r) override {
    r.field("magnet", magnet);
    r.field("forceFactor", forceFactor);
    r.field("distance", distance);
    r.field("rb", rb);
    r.field("tag_hook", tag_hook);
  }
  void start() override;
  void update() override;
};

}  // namespace od
