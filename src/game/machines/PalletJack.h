#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The lifting forks: raised and lowered along their own up axis at `moveSpeed` by two hold-down
// buttons (stopping at local heights 2.2 and -0.2) and by the "PalletHand" axis (within minHand
// and maxHand). A button held at its end stop ends the step, so the axis does nothing then.
class PalletJack final : public Component {
  OD_COMPONENT(PalletJack)
 public:
  Ref<GameObject> lifter;  // the forks
  float moveSpeed = 2.f;   // m/s

 private:
  bool moveUp = false;
  bool moveDown = false;

 public:
  int StateHand = 0;
  float minHand = 0.f, maxHand = 0.f;  // local height limits, m

 private:
  [[maybe_unused]] float angle = 0.f;

 public:
  void reflect(Reflector& r) override;
  void fixedUpdate() override;
  void UpPointerDown() { moveUp = true; }
  void UpPointerUp() { moveUp = false; }
  void DownPointerDown() { moveDown = true; }
  void DownPointerUp() { moveDown = false; }
};

}  // namespace od
