#pragma once
#include "platform/core/Component.h"

namespace od {

// Fades and locks a whole UI subtree (its own object and everything below it). Alpha multiplies
// down nested groups and only changes the look: an invisible element still takes the pointer.
// interactable false makes the buttons and sliders of the subtree refuse the pointer (they still
// cover what lies under them); blocksRaycasts false makes the subtree transparent to the pointer.
// A disabled group has no effect.
class CanvasGroup final : public Component {
  OD_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  void reflect(Reflector& r) override;
};

}  // namespace od
