#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Ends the level when no active object tagged "Flesh" is left: counts them every frame and
// calls LevelComplete() in every frame the count is 0 (the game controller keeps the first).
class EnemyLeft final : public Component {
  OD_COMPONENT(EnemyLeft)
 public:
  int enemiesLeft = 0;  // active "Flesh" objects found in the last frame

 private:
  [[maybe_unused]] bool killedAllEnemies = false;

 public:
  RefList<GameObject> enemies;  // the objects found in the last frame
  int enterTotalEnimes = 0;     // set per scene
  int myenemiesleft = 0;        // enterTotalEnimes, copied at start

  // The last EnemyLeft to wake; nullptr once it is destroyed.
  static EnemyLeft* instance;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void reflect(Reflector& r) override {
    r.field("enemiesLeft", enemiesLeft);
    r.field("enemies", enemies);
    r.field("enterTotalEnimes", enterTotalEnimes);
    r.field("myenemiesleft", myenemiesleft);
  }
};

}  // namespace od
