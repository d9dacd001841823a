#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// A machine panel's gauge: shows one joint's angle (or a part's travel or stretch) as the
// operator's display would, to a tenth.
class JointReadout final : public Component {
  OD_COMPONENT(JointReadout)
 public:
  enum Measure : int { Angle = 0, Travel = 1, Stretch = 2 };
  Ref<GameObject> joint;
  int component = 0;    // 0 x, 1 y, 2 z
  int measure = Angle;  // local Euler angle (degrees), local position (m) or local scale
  std::string label;
  Ref<Text> text;
  float value = 0.f;  // the reading, rounded to 0.1

  void reflect(Reflector& r) override {
    r.field("joint", joint);
    r.field("component", component);
    r.field("measure", measure);
    r.field("label", label);
    r.field("text", text);
    r.field("value", value);
  }
  void lateUpdate() override;
};

}  // namespace od
