#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// What every level data holder has: the level's first checkpoint and the chain after it. The
// task script's checkpoint advance and the player placement reach them through this, whatever
// else the holder of a level lists.
class LevelHolder : public Component {
 public:
  // Entry k is the checkpoint that triggers task k + 1.
  virtual const RefList<GameObject>& checkpoints() const = 0;
  // The checkpoint before entry 0 (the placement's fallback).
  virtual GameObject* firstCheckpoint() const = 0;
};

// A holder class publishes the holder that started last as its static `instance`. A Ref, so it
// reads null once that holder is gone (another play scene, say) instead of dangling; it keeps
// its value otherwise, across scene loads, until another holder of the class starts.
template <class Self>
class LevelHolderOf : public LevelHolder {
 public:
  static inline Ref<Self> instance;

  void start() override { instance = static_cast<Self*>(this); }

  const RefList<GameObject>& checkpoints() const override {
    return static_cast<const Self*>(this)->Level_Checkpoints;
  }
  GameObject* firstCheckpoint() const override {
    return static_cast<const Self*>(this)->VF_checkpoint.get();
  }
};

}  // namespace od
