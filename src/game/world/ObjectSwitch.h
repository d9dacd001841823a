#pragma once
#include "platform/core/Component.h"

namespace od {

// Lets scene events switch its object on and off (a start pad showing a countdown, a button
// bringing up a panel): the operations run on an inactive object too.
class ObjectSwitch final : public Component {
  OD_COMPONENT(ObjectSwitch)
 public:
  void SetActive(bool on) { gameObject().setActive(on); }
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  void reflect(Reflector& r) override {
    r.method("SetActive", this, &ObjectSwitch::SetActive);
    r.method("Show", this, &ObjectSwitch::Show);
    r.method("Hide", this, &ObjectSwitch::Hide);
  }
};

}  // namespace od
