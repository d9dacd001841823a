#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The police station's double door: opens while a body tagged "Player" is in the volume in front of
// it and closes when one leaves. It keeps no count of who is inside, so the doors follow every
// entry and exit.
class policestationdooropenclose final : public Component {
  OD_COMPONENT(policestationdooropenclose)
 public:
  Ref<GameObject> door1;  // plays "policstationdoorright" / "policstationdoorrightclose"
  Ref<GameObject> door2;  // plays "policstationdoorleft" / "policstationdoorleftclose"

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("door1", door1);
    r.field("door2", door2);
  }

 private:
  void swing(bool open);
};

}  // namespace od
