#pragma once
#include <string>
#include <vector>

#include "game/world/FollowCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/Text.h"

namespace od {

// Puts one machine of the yard in the player's hands at a time: its operator object (the
// components that read the controls), its control panel and its driving seat are switched on,
// every other machine's off, and the camera follows it. The lists are parallel, one entry per
// machine; an empty entry is skipped.
class MachinePicker final : public Component {
  OD_COMPONENT(MachinePicker)
 public:
  RefList<GameObject> machines;         // what the camera follows
  RefList<GameObject> operators;        // switched on for the chosen machine only
  RefList<GameObject> panels;           // its on-screen controls
  RefList<VehicleController> vehicles;  // its driving seat, when it drives
  std::vector<std::string> names;
  std::vector<float> cameraDistances;  // m behind the machine; 0 keeps the camera's own
  std::vector<float> cameraHeights;    // m above it
  Ref<FollowCamera> followCamera;
  Ref<Text> title;
  int current = 0;  // the machine the scene starts with

  void reflect(Reflector& r) override;
  void start() override;
  void Select(int index);
  void Next();
  void Previous();

  int count() const { return static_cast<int>(machines.size()); }
};

}  // namespace od
