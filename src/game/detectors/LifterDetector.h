#pragma once
#include "platform/core/Component.h"

namespace od {

// Rides on the forks of a lifter and takes up what they reach: a log (tagged "pickableTree",
// retagged "tree") brings its whole bundle onto the forks; a block (tagged "Block") is taken
// up on its own, its volume turned into a trigger so it can meet a truck's load bed. Either
// slides into its place on the forks over a second and rides there.
class LifterDetector final : public Component {
  OD_COMPONENT(LifterDetector)
 public:
  void onTriggerEnter(Collider& other) override;

 private:
  void takeBundle(GameObject& log);
  void takeBlock(GameObject& block);
};

}  // namespace od
