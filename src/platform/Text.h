#pragma once
#include <string>

#include "platform/Component.h"

namespace od {

// A UI text label.
class Text final : public Component {
  OD_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 24.f;        // reference pixels
  glm::vec4 color{1, 1, 1, 1};  // RGBA 0..1

  void reflect(Reflector& r) override {
    r.field("text", text);
    r.field("fontSize", fontSize);
    r.field("color", color);
  }
};

}  // namespace od
