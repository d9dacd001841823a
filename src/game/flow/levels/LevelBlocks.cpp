/*
 * Builds the shared level table on first use and looks blocks up in it by number.
 */
#include "game/flow/levels/LevelBlocks.h"

namespace od {

const LevelBlock* LevelBlocks::find(int level) const {
  auto it = blocks_.find(level);
  return it != blocks_.end() ? &it->second : nullptr;
}

const LevelBlocks& LevelBlocks::game() {
  // Initialised once, even if threads race here.
  static const LevelBlocks blocks = [] {
    LevelBlocks b;
    RegisterLevelBlocks(b);
    return b;
  }();
  return blocks;
}

}  // namespace od
