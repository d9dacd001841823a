#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// One cut spot of a tree. While a cutting tool (tagged "Cutter") stays against it, each physics
// step counts once per tool collider, chips fly and the spot's mark is hidden; after 100 the
// cut is done. An upper cut drops the upper branch and opens the lower spot; a lower cut fells
// the trunk and counts one tree on `Main`'s Level1AI. Progress adds up over several contacts.
class TreeCuttingDetector final : public Component {
  OD_COMPONENT(TreeCuttingDetector)
 public:
  Ref<GameObject> Upperbranch;    // kinematic until the upper cut is done
  Ref<GameObject> LowerBranch;    // the trunk, kinematic until the lower cut is done
  Ref<GameObject> particle;       // the chips
  Ref<GameObject> LowerDetector;  // the lower spot, opened by the upper cut
  Ref<GameObject> Main;           // carries Level1AI
  bool Upper = false;
  bool Lower = false;
  int upperCount = 0;
  int Lowercount = 0;

  // Stay events a cut takes.
  static constexpr int kCutLength = 100;

  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override;

 private:
  void chips(bool on);
  void fell(const Ref<GameObject>& branch);
  void finishSpot();
};

}  // namespace od
