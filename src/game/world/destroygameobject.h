#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The bomb: every collision with a body tagged "Player" is a hit, and once `limit` hits are
// in (checked every frame) it explodes, once: the explosion shows at once, 2 s later the
// cutscene comes on and the vehicle controls go off, 5 s after that the level is complete.
// The count is never reset.
class destroygameobject final : public Component {
  OD_COMPONENT(destroygameobject)
 public:
  int limit = 0;                 // hits needed; 0 explodes on the first frame
  int thisobjectlimit = 0;       // hits so far
  Ref<GameObject> bombparticle;  // the explosion effect
  Ref<GameObject> cutscene;
  Ref<GameObject> vehicleController;  // the scene's vehicle-controller object

  static constexpr float kToCutscene = 2.f;  // s after the explosion
  static constexpr float kToComplete = 5.f;  // s after the cutscene comes on

  bool exploded() const { return exploded_; }

  void update() override;
  void onCollisionEnter(const Collision& c) override;
  void reflect(Reflector& r) override {
    r.field("limit", limit);
    r.field("thisobjectlimit", thisobjectlimit);
    r.field("bombparticle", bombparticle);
    r.field("cutscene", cutscene);
    r.field("vehicleController", vehicleController);
  }

 private:
  Routine explode();

  bool exploded_ = false;
};

}  // namespace od
