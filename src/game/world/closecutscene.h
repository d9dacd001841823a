#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Ends a cutscene when the wife gets to a spot: a body tagged "wife" entering the volume shows
// `image`, and 10 s later the cutscene goes off while the officer and the girl come on. Every
// entry starts its own wait.
class closecutscene final : public Component {
  OD_COMPONENT(closecutscene)
 public:
  Ref<GameObject> cutscene;
  Ref<GameObject> policeofficer;
  Ref<GameObject> image;
  Ref<GameObject> girlnew;

  static constexpr float kWait = 10.f;  // s

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("cutscene", cutscene);
    r.field("policeofficer", policeofficer);
    r.field("image", image);
    r.field("girlnew", girlnew);
  }

 private:
  Routine close();
};

}  // namespace od
