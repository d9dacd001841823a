#pragma once
#include <functional>
#include <map>

#include "game/flow/holders/LevelHolder.h"
#include "game/flow/levels/TaskRun.h"
#include "platform/core/Routine.h"

namespace od {

class GameManager;

// One level's part of the task script: the holder class whose checkpoints the level advances
// through, and its steps, if it has any yet.
struct LevelBlock {
  int level = 0;
  const char* holderName = "";
  LevelHolder* (*holder)() = nullptr;  // the published instance of that class, or null
  // The steps of the task numbered `task`, as a routine on the game controller; empty when the
  // level has none.
  std::function<Routine(GameManager& gm, int level, int task)> steps;
};

// The levels' blocks by level number. The game's list is RegisterLevelBlocks (LevelList.cpp),
// one explicit line per level; a level's steps live in a file of their own in this folder.
//
// A level's steps are one routine given the run, which holds the game controller, the holder
// (through its class's `instance`) and the task number:
//
//   Routine Level01(TaskRun<homeline9>& run) {
//     switch (run.task) {
//       case 0:
//         run.off(&homeline9::plocctrl);
//         run.on(&homeline9::cutscene);
//         run.off(&GameManager::CurrentTrigger);
//         run.show("Good Job After breakfast Drop your daughter to school ", 6);
//         co_await run.wait(8);
//         ...
//         break;
//       case 1: ...
//     }
//   }
//
// and its line in the list becomes `blocks.add<homeline9>(1, Level01);`. Task numbers without
// a case have no steps. The frame around the steps (the minimap marker, the checkpoint advance,
// the next-frame wait and switching off the checkpoint used) is the game controller's and runs
// for every level, with steps or without.
class LevelBlocks {
 public:
  template <class H>
  void add(int level, Routine (*steps)(TaskRun<H>&) = nullptr) {
    LevelBlock block;
    block.level = level;
    block.holderName = H::kTypeName;
    block.holder = [] { return static_cast<LevelHolder*>(H::instance.get()); };
    if (steps)
      block.steps = [steps](GameManager& gm, int lvl, int task) {
        return Run<H>(steps, gm, lvl, task);
      };
    blocks_[level] = std::move(block);
  }
  // The block of `level`, or nullptr.
  const LevelBlock* find(int level) const;

  // The game's blocks, filled once from RegisterLevelBlocks.
  static const LevelBlocks& game();

 private:
  // Keeps the run alive in a routine frame of its own for as long as the steps take.
  template <class H>
  static Routine Run(Routine (*steps)(TaskRun<H>&), GameManager& gm, int level, int task) {
    TaskRun<H> run(gm, level, task);
    co_await steps(run);
  }

  std::map<int, LevelBlock> blocks_;
};

// The game's levels, in order: each line names the level's holder class and its steps.
void RegisterLevelBlocks(LevelBlocks& blocks);

}  // namespace od
