#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The wood cutter's intake: a log carried by the lifter (its collider tagged "tree") that
// reaches it is taken over by the wood cutter (this object's parent) and slides onto the saw;
// the lifter, its camera and its controls go off, the intake camera comes on and the cut
// button shows. The wood cutter hands the lifter back when the cut is done.
class MachineDetectionTree final : public Component {
  OD_COMPONENT(MachineDetectionTree)
 public:
  Ref<GameObject> cutBtn;
  Ref<GameObject> Lifter, LifterCam, AnimCam, LifterControlls;

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("cutBtn", cutBtn);
    r.field("Lifter", Lifter);
    r.field("LifterCam", LifterCam);
    r.field("AnimCam", AnimCam);
    r.field("LifterControlls", LifterControlls);
  }
};

}  // namespace od
