#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace od {

// Two keys for an on-screen slider: while one is held the slider sits at that end, and when it
// is let go the slider springs back to the middle, as a lever would.
class SliderKeys final : public Component {
  OD_COMPONENT(SliderKeys)
 public:
  Ref<Slider> slider;
  std::string positiveKey;  // holds it at maxValue
  std::string negativeKey;  // holds it at minValue

  void reflect(Reflector& r) override {
    r.field("slider", slider);
    r.field("positiveKey", positiveKey);
    r.field("negativeKey", negativeKey);
  }
  void update() override;

 private:
  int held_ = 0;
};

}  // namespace od
