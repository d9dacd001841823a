#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The bank's double door: opens while a body tagged "Player" is in the volume in front of it and
// closes when one leaves. It keeps no count of who is inside, so the doors follow every entry and
// exit.
class bankdooropenclose final : public Component {
  OD_COMPONENT(bankdooropenclose)
 public:
  Ref<GameObject> door1;  // plays "bankdoorright" / "bankdoorrightclose"
  Ref<GameObject> door2;  // plays "bankdoorleft" / "bankdoorleftclose"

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
