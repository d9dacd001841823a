#pragma once
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace od {

// The level grid: unlocked levels take clicks, locked ones show a padlock. Picking a level
// saves it and moves on to the loading screen.
class LevelSelection final : public Component {
  OD_COMPONENT(LevelSelection)
 public:
  RefList<Button> levels;  // element 0 is level 1
  Sprite lockSprite;
  bool multipleLocks = false;
  std::vector<Sprite> multipleLockSprite;  // indexed like levels

  void reflect(Reflector& r) override {
    r.field("levels", levels);
    r.field("lockSprite", lockSprite);
    r.field("multipleLocks", multipleLocks);
    r.field("multipleLockSprite", multipleLockSprite);
    r.method("btn_back", this, &LevelSelection::btn_back);
    r.method("btnSelectLevel", this, &LevelSelection::btnSelectLevel);
  }

  void start() override;

  void btn_back();
  void btnSelectLevel(int levelNum);

 private:
  Routine LoadLoading();
};

}  // namespace od
