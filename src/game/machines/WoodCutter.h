#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The sawmill: Cut() runs the saw carriage through the log lying on it (a chain of tweens of
// about 22 seconds), turns the log into planks and hands the player back the lifter. The first
// cut shows `woodenBlock1`, the second `woodenBlock2` and completes the level 3 seconds later.
class WoodCutter final : public Component {
  OD_COMPONENT(WoodCutter)
 public:
  Ref<GameObject> Cutter;     // the saw carriage; its child 0 is the blade
  Ref<GameObject> Dust;       // saw dust, shown while cutting
  Ref<GameObject> cutButton;  // hidden while cutting
  Ref<GameObject> tree;       // the log being cut, found at the end of each cut
  Ref<GameObject> woodenBlock1, woodenBlock2;
  Ref<GameObject> Lifter, LifterCam, AnimCam, LifterControlls;
  int count = 0;  // cuts done

  void reflect(Reflector& r) override;
  void Cut();

 private:
  void carriageOut();
  void carriageBack();
  void finishCut();
  void handBack();
  Routine CompleteMyLevel();
};

}  // namespace od
