#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The jail door that locks the prisoner up: the player stepping into the volume brings up the
// button panel, leaving puts it away. Open swings the cell door and spends the volume; close
// shuts it and, a second later, completes the level and spends the volume.
class doorclosepress final : public Component {
  OD_COMPONENT(doorclosepress)
 public:
  Ref<GameObject> btndoorclosecanvas;  // the button panel
  Ref<GameObject> jaildoor;            // plays "opendoorjail" / "jaildooor"

  void btnopendoor();
  void btncloosedoor();

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("btndoorclosecanvas", btndoorclosecanvas);
    r.field("jaildoor", jaildoor);
    r.method("btnopendoor", this, &doorclosepress::btnopendoor);
    r.method("btncloosedoor", this, &doorclosepress::btncloosedoor);
  }

 private:
  Routine lockedUp();
};

}  // namespace od
