#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Shows only the getting-in and getting-out controls that make sense now, from the game
// controller's state, every frame: a DRIVE control while its driver is on foot and its car
// waits in a level that uses that car, an EXIT control while its car is being driven, and the
// walking controls unless the officer is at the wheel. The level lists default to the levels
// whose stories use each car (the hand-overs' task levels, less level 15: the bedtime story
// ends in bed, and a DRIVE there would put the officer into the family car in the garage).
class HandOverButtons final : public Component {
  OD_COMPONENT(HandOverButtons)
 public:
  Ref<GameObject> driveCar;       // DriveCar(): the officer into `car`
  Ref<GameObject> driveVan;       // DriveCartwo(): the officer into `car2`
  Ref<GameObject> partnerDrives;  // DriveCarthree(): the partner into `car2`
  Ref<GameObject> exitCar;        // DriveOutCar()
  Ref<GameObject> exitVan;        // DriveOutCar2()
  Ref<GameObject> partnerExits;   // DriveOutCarthree()
  RefList<GameObject> onFoot;     // walking controls, hidden while the officer is at the wheel
  // Level 20 drives the family car to school and back although no hand-over starts a task
  // there; level 17's family trip takes the family car, so the van stays out of it. Level 15's
  // bedtime story drives nowhere.
  std::vector<int> carLevels{1, 3, 6, 8, 17, 18, 19, 20};
  std::vector<int> vanLevels{2, 4, 5, 6, 8, 9, 10, 11, 13, 14};
  std::vector<int> partnerLevels{8, 9, 10};

  void update() override;
  void reflect(Reflector& r) override {
    r.field("driveCar", driveCar);
    r.field("driveVan", driveVan);
    r.field("partnerDrives", partnerDrives);
    r.field("exitCar", exitCar);
    r.field("exitVan", exitVan);
    r.field("partnerExits", partnerExits);
    r.field("onFoot", onFoot);
    r.field("carLevels", carLevels);
    r.field("vanLevels", vanLevels);
    r.field("partnerLevels", partnerLevels);
  }
};

}  // namespace od
