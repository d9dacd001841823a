#pragma once
#include <string>

#include "platform/core/Component.h"

namespace od {

// A UI text label, laid out in its RectTransform's rect.
class Text final : public Component {
  OD_COMPONENT(Text)
 public:
  // Where the text sits in its rect: rows upper, middle, lower; columns left, center, right.
  enum Alignment : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
  };

  std::string text;
  float fontSize = 24.f;         // reference pixels
  glm::vec4 color{1, 1, 1, 1};   // RGBA 0..1
  int alignment = MiddleCenter;  // 0..8, see Alignment; anything else reads as MiddleCenter
  bool wrap = true;              // break lines at the rect's width
  bool raycastTarget = true;     // catches the pointer, as an Image does

  // alignment checked: MiddleCenter for a value outside 0..8.
  int alignmentOrDefault() const { return alignment >= 0 && alignment <= 8 ? alignment : 4; }

  void reflect(Reflector& r) override {
    r.field("text", text);
    r.field("fontSize", fontSize);
    r.field("color", color);
    r.field("alignment", alignment);
    r.field("wrap", wrap);
    r.field("raycastTarget", raycastTarget);
  }
};

}  // namespace od
