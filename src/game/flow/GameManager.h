#pragma once
#include <initializer_list>

#include "game/flow/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace od {

// The controller of the play scene, published as Instance while its scene runs.
//
// It dresses and places the officer for the current level, keeps the level's task counter and
// the checkpoint the player stands in, runs the level's task script when a task is triggered
// (the levels' blocks plug in through LevelBlocks), hands the player between walking and driving,
// pauses, and ends the level: the first LevelComplete() or GameOver() decides and shows its
// panel, any later call of either kind only writes its log line. The number of levels is the
// length of levelManager's Levels.
class LevelBlocks;
struct LevelBlock;

class GameManager final : public Component {
  OD_COMPONENT(GameManager)
 public:
  Ref<SkinnedMeshRenderer> policeskinmesh;  // body; its own material takes the level's clothes
  Ref<SkinnedMeshRenderer> policecapmesh;   // cap; dressed together with the body
  MaterialAsset police;
  MaterialAsset home;
  Texture policet;  // uniform
  Texture homet;    // home clothes
  Ref<GameObject> runtimeinstruction;
  bool Carrying = false;  // the player holds an item
  int TaskCounter = 0;    // checkpoints switched on so far; picks the next task
  Ref<Animator> PlayerAnim;
  Ref<Animator> PlayerAni2;
  Ref<Animator> PlayerAnim3;
  Ref<GameObject> pnLevelComplete;
  Ref<GameObject> pnGamePlay;
  Ref<GameObject> pnGameOver;
  Ref<GameObject> pnPause;
  Ref<GameObject> nextButton;
  Ref<GameObject> pnPleaseWait;
  Ref<GameObject> pngameComplete;
  Ref<LevelManager> levelManager;

  // The task script knows the blocks of levels 1 to this.
  static constexpr int kLevelCount = 20;

  // The controller of the running play scene; nullptr between play scenes.
  static GameManager* Instance;

 private:
  bool isCompleted = false;
  bool isOver = false;

 public:
  Ref<GameObject> carcontrols;
  Ref<GameObject> CurrentTrigger;  // the checkpoint the player stands in, or null
  Ref<GameObject> father;          // the officer on foot
  Ref<GameObject> brother;
  Ref<GameObject> father2;
  Ref<GameObject> car;
  Ref<GameObject> car2;
  Ref<GameObject> spawnone;
  Ref<GameObject> spawntwo;
  Ref<GameObject> spawnthree;
  Ref<GameObject> spawnfour;
  Ref<GameObject> spawnsix;
  Ref<GameObject> spawnseven;
  Ref<GameObject> spawnL2new;

 private:
  bool NextisLast = false;

 public:
  void LevelComplete();
  void GameOver();
  // Starts the next task from the checkpoint the player stands in; nothing without one.
  void CheckTaskManager();
  void DriveCar();
  void DriveCartwo();
  void DriveCarthree();
  void DriveOutCar();
  void DriveOutCar2();
  void DriveOutCarthree();
  void btn_Next();
  void btn_Replay();
  void btn_MainMenu();
  void btn_pause();
  void btn_resume();
  void btn_moreFun();
  // Snaps the moved character of the level onto the checkpoint of the task that has just
  // begun (the level's first checkpoint before any), keeping the character's own height.
  void SetPosRot();
  // One run of the task script, the same frame for every level: the used checkpoint's minimap
  // marker goes off, the current level's block performs the task TaskCounter picks (a level
  // without steps does nothing here), the next checkpoint of the level's holder is switched on
  // and TaskCounter raised, and a frame later the checkpoint CurrentTrigger names then is
  // switched off. The first part runs inside the call that starts it, up to its first wait.
  Routine CheckTaskManager_CO();
  // The blocks the runs take their steps from: the game's own unless a tool or test says.
  void setLevelBlocks(const LevelBlocks& blocks) { levelBlocks_ = &blocks; }

  // The placement rule: `character` goes to the marker's x and z at its own height and takes
  // the marker's yaw and roll with no pitch.
  static void PlaceOnMarker(GameObject& character, const GameObject& marker);

  // The length of levelManager's Levels (0 without a level manager).
  int numberOfLevels();
  bool levelCompleted() const { return isCompleted; }
  bool levelOver() const { return isOver; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  void reflect(Reflector& r) override;

 private:
  Routine levelCompleteRoutine();
  Routine gameOverRoutine();
  Routine mainMenuRoutine();
  Routine bakeNavigation();
  // CheckTaskManager() when the current level is one of `levels`. `stoodIn` is the checkpoint
  // the player (on foot or in the car) stood in before the hand-over switched him or the car
  // off: that ends their contacts at once, which clears CurrentTrigger, yet the task is still
  // that checkpoint's. A checkpoint switched off since (its task done) is stood in no longer,
  // though no exit was heard from it: a hand-over far from any checkpoint starts no task.
  void taskFor(std::initializer_list<int> levels, GameObject* stoodIn = nullptr);
  void advanceCheckpoint(const LevelBlock& block);
  void setUpPlayer(int level);
  void dress(const Texture& texture);
  LevelManager* findLevelManager();

  const LevelBlocks* levelBlocks_ = nullptr;  // null: LevelBlocks::game()
};

}  // namespace od
