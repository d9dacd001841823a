#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Rides on the compact excavator's grab. It picks up a log (tagged "Tree") it touches, carries
// it, and sets it down at the drop point (tagged "DropPoint"); the first drop arms the second
// log, the second hands the player over to the truck behind a fade: the logs show on the truck,
// the truck drives and its camera follows, the excavator is parked, the arrows point the way
// and the pop-up says "Go to the Factory now".
class ExcPickDetector final : public Component {
  OD_COMPONENT(ExcPickDetector)
 public:
  Ref<GameObject> Arm;  // the jaw, closed at pick-up and opened at the drop
  Ref<GameObject> tree, Lamp, treeDropPoint, LampDropPoint;
  Ref<GameObject> pickedtree;  // the log being carried
  Ref<GameObject> tree2;       // the second log: its volume and marker come on after the first drop
  Ref<GameObject> Fader;       // its Animator's bools "FadeIn" and "FadeOut" drive the fade
  Ref<GameObject> truck;
  Ref<GameObject> Excatavtor;
  Ref<GameObject> ExcavatorCam, TruckCam;  // TruckCam carries the FollowCamera
  Ref<GameObject> tree1;
  Ref<GameObject> InternalTrees;  // the logs shown on the truck after the hand-over
  Ref<GameObject> Arrows;
  Ref<GameObject> CompactControlls;
  Ref<GameObject> RuntimeInst;  // the pop-up; its child 0 holds the label
  bool isTree = false;
  bool isLamp = false;
  bool ispicked = false;  // a log is carried
  bool islast = false;    // the next drop is the last

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override;

 private:
  void pickUp(GameObject& log);
  void drop(GameObject& dropPoint);
  void setFader(const char* parameter, bool value);
  Routine NextTask();
};

}  // namespace od
