#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The jail door that lets the prisoner in: the player stepping into the volume brings up the
// button panel, leaving puts it away. Open swings the cell door, sends the prisoner on along
// his path from waypoint 7 with his animation running again, and spends the volume; close
// only shuts the door.
class openclosedoorpress final : public Component {
  OD_COMPONENT(openclosedoorpress)
 public:
  Ref<GameObject> btndooropencanvas;  // the button panel
  Ref<GameObject> jaildoor;           // plays "opendoorjail" / "jaildooor"
  Ref<GameObject> prisnor;            // Animator and PathFollower

  static constexpr int kReleaseWaypoint = 7;  // where the prisoner's path goes on into the cell

  void btnopendoor();
  void btncloosedoor();

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("btndooropencanvas", btndooropencanvas);
    r.field("jaildoor", jaildoor);
    r.field("prisnor", prisnor);
    r.method("btnopendoor", this, &openclosedoorpress::btnopendoor);
    r.method("btncloosedoor", this, &openclosedoorpress::btncloosedoor);
  }
};

}  // namespace od
