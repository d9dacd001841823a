/*
 * Carries a play scene from set-up to its end panel. start() places the officer from a per-level
 * table, and from then on the interact and drive controls start the tasks. Both lead to
 * CheckTaskManager(), whose coroutine lets the current level's block perform its steps and then
 * switches on the next checkpoint. TaskCounter links these runs: it picks the task, the checkpoint
 * to switch on next and, less one, the spot SetPosRot() snaps to. The level number is read from
 * Preferences rather than kept here, so btn_Next() only has to store a new number before it loads
 * a scene.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/flow/LevelManager.h"
#include "game/flow/Preferences.h"
#include "game/flow/holders/Level1_script.h"
#include "game/flow/holders/dutyline10.h"
#include "game/flow/holders/dutyline12.h"
#include "game/flow/holders/dutyline13.h"
#include "game/flow/holders/dutyline14.h"
#include "game/flow/holders/dutyline15.h"
#include "game/flow/holders/dutyline4.h"
#include "game/flow/holders/dutyline5.h"
#include "game/flow/holders/dutyline6.h"
#include "game/flow/holders/dutyline7.h"
#include "game/flow/holders/dutyline8.h"
#include "game/flow/holders/dutyline9.h"
#include "game/flow/holders/dutylinelevel3.h"
#include "game/flow/holders/homeline11.h"
#include "game/flow/holders/homeline9.h"
#include "game/flow/holders/homelinelevel2.h"
#include "game/flow/holders/level16.h"
#include "game/flow/holders/level17.h"
#include "game/flow/holders/level19.h"
#include "game/flow/holders/level20.h"
#include "game/flow/levels/LevelBlocks.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/MinimapMarker.h"

namespace od {

// Set in awake() and cleared in onDestroy(); HandOverButtons tests it for null each frame before
// it reads any state.
GameManager* GameManager::Instance = nullptr;

namespace {

// Accepts an empty reference, so a scene that leaves a panel, car or character unassigned skips
// that switch instead of failing.
void setActive(const Ref<GameObject>& object, bool on) {
  if (object) object->setActive(on);
}
// Tests the object's own switch, not its parents', and an empty reference counts as off. taskFor()
// asks about the whole hierarchy instead.
bool IsActive(const Ref<GameObject>& object) {
  return object && object->activeSelf();
}

// Where a driver stands after getting out: beside the car on the driver's side, else the other
// side, behind or in front, whichever has no wall between it and the seat, on the ground there,
// facing the way the car faces. Without this the driver would reappear where he got in, however
// far he drove.
void StepOutBeside(const Ref<GameObject>& driver, const Ref<GameObject>& car) {
  if (!driver || !car) return;
  const Transform& t = car->transform();
  // Half extents for a car without a BoxCollider. They put the side spots 0.9 + 0.7 = 1.6 units
  // from the car's position and the rear and front spots 2.1 + 0.8 = 2.9 units away.
  glm::vec3 half{0.9f, 0.75f, 2.1f};
  if (auto* box = car->getComponent<BoxCollider>()) half = box->size * 0.5f;
  // The wall tests run one unit above the car's position, so a low kerb does not count as a wall.
  const glm::vec3 seat = t.position() + glm::vec3(0, 1.f, 0);
  const glm::vec3 right = t.right(), forward = t.forward();
  const glm::vec3 offsets[] = {-right * (half.x + 0.7f), right * (half.x + 0.7f),
                               -forward * (half.z + 0.8f), forward * (half.z + 0.8f)};
  // Trigger volumes such as checkpoints must count neither as a wall nor as ground here. The
  // setting is global, so the old value is kept and put back once both queries are done; a return
  // added in between would leave it off for everyone else.
  const bool triggers = Physics::queriesHitTriggers;
  Physics::queriesHitTriggers = false;
  // If all four directions are blocked, the driver's side is used anyway, so the driver always
  // gets a spot.
  glm::vec3 spot = t.position() + offsets[0];
  for (const glm::vec3& offset : offsets) {
    if (Physics::linecast(seat, seat + offset)) continue;
    spot = t.position() + offset;
    break;
  }
  RaycastHit ground;
  // The ray starts 2 units above the spot and is 5 long, so it finds ground from 2 units above to
  // 3 below the car's position. With no hit the driver keeps the car's height.
  if (Physics::raycast(spot + glm::vec3(0, 2.f, 0), {0, -1, 0}, 5.f, ground))
    spot.y = ground.point.y;
  Physics::queriesHitTriggers = triggers;
  // Only the yaw is taken over, so a car standing on a slope does not leave the driver tilted.
  const glm::vec3 euler = t.eulerAngles();
  driver->transform().setPositionAndRotation(spot, Math::euler(0.f, euler.y, 0.f));
}

using Marker = Ref<GameObject> GameManager::*;

// The officer's start per level, step by step in the order given. Levels without a row keep
// the scene's own start state.
enum class SetUp { FatherOn, FatherOff, Father2Off, Uniform, HomeClothes, Place };
// A Place step must name a marker, because setUpPlayer() applies the member pointer without
// testing it; the other kinds leave it null. The GameObject behind the marker may be missing.
struct SetUpStep {
  SetUp what;
  Marker marker = nullptr;  // Place: where `father` goes
};
const std::map<int, std::vector<SetUpStep>>& SetUpTable() {
  using S = SetUp;
  using G = GameManager;
  // The common start: father2 off, father on and moved to the marker. Clothes are not touched, so
  // they stay as the scene has them.
  auto walk = [](Marker at) {
    return std::vector<SetUpStep>{{S::Father2Off}, {S::FatherOn}, {S::Place, at}};
  };
  static const std::map<int, std::vector<SetUpStep>> table{
      {1, {{S::Father2Off}, {S::FatherOn}, {S::Uniform}, {S::Place, &G::spawntwo}}},
      {2, walk(&G::spawnL2new)},
      {3, walk(&G::spawnthree)},
      {4, walk(&G::spawnL2new)},
      {5, walk(&G::spawnfour)},
      {6, walk(&G::spawnsix)},
      {7, {{S::HomeClothes}, {S::Place, &G::spawnseven}, {S::FatherOff}}},
      {8, {{S::FatherOn}, {S::Uniform}, {S::Place, &G::spawnseven}, {S::Father2Off}}},
      {9, walk(&G::spawnfour)},
      {10, walk(&G::spawnL2new)},
      {11, walk(&G::spawnfour)},
      {12, walk(&G::spawnfour)},
      {13, walk(&G::spawnL2new)},
      {14, walk(&G::spawnone)},
      {15, {{S::Father2Off}, {S::FatherOn}, {S::HomeClothes}, {S::Place, &G::spawntwo}}},
  };
  return table;
}

// Whose checkpoints the placement uses in each level (entry n - 1 is level n), read through
// the holder class's published instance, and whom it moves. Level 11's holder has no usable
// first checkpoint, so there it never falls back.
template <class H>
LevelHolder* Published() {
  // Read at the moment of the call, so it gives null while no holder of that class is published.
  return H::instance.get();
}
struct Placement {
  // A function rather than a holder pointer, because the table is built once while the published
  // instance can change between calls.
  LevelHolder* (*holder)();
  const char* holderName;
  Marker moved;
  bool fallBackToFirst;
};
template <class H>
constexpr Placement On(Marker moved, bool fallBackToFirst = true) {
  return {&Published<H>, H::kTypeName, moved, fallBackToFirst};
}
using G = GameManager;
// The position in the list decides the level, not the number in the class name: Level1_script is
// entry 17 and level17 is entry 18. Inserting an entry shifts every level after it. Level 7 is the
// one that moves brother, as its set-up switches father off.
const std::array<Placement, 20> kPlacements{{
    On<homeline9>(&G::father),  On<homelinelevel2>(&G::father),    On<dutylinelevel3>(&G::father),
    On<dutyline4>(&G::father),  On<dutyline5>(&G::father),         On<dutyline6>(&G::father),
    On<dutyline7>(&G::brother), On<dutyline8>(&G::father),         On<dutyline9>(&G::father),
    On<dutyline10>(&G::father), On<homeline11>(&G::father, false), On<dutyline12>(&G::father),
    On<dutyline13>(&G::father), On<dutyline14>(&G::father),        On<dutyline15>(&G::father),
    On<level16>(&G::father),    On<Level1_script>(&G::father),     On<level17>(&G::father),
    On<level19>(&G::father),    On<level20>(&G::father),
}};

}  // namespace

void GameManager::awake() {
  // A controller that wakes later simply takes over the published pointer.
  Instance = this;
  Preferences::Instance();
}

void GameManager::onDestroy() {
  // Clears the pointer only if it is still this one, so an old controller destroyed after a new
  // one woke does not unpublish the new one.
  if (Instance == this) Instance = nullptr;
}

void GameManager::start() {
  // TaskCounter is also a reflected field, so a value loaded with the scene is overwritten here
  // and each play begins at task 0.
  TaskCounter = 0;
  Env::ads().hideBanner();
  setUpPlayer(Preferences::Instance().Level());
  Env::audio().setPause(false);
  setActive(pnPleaseWait, false);
  // An assigned level manager wins over the search. This comes before bakeNavigation(), which
  // gives up without one.
  if (!levelManager) levelManager = findLevelManager();
  startCoroutine(bakeNavigation());
}

// The town's walking mesh takes a moment to bake. Baked when a companion first sets off, it
// froze play in the middle of a task; baked once the level is set up and its first frame (the
// briefing) is on screen, the wait falls where the player is reading. Only a level with
// someone to walk it (an agent anywhere under its root, switched on or not yet) needs it.
Routine GameManager::bakeNavigation() {
  co_await NextFrame{};
  if (!levelManager) co_return;
  const int level = Preferences::Instance().Level();
  // Levels count from 1 and the list from 0, so level 3 uses Levels[2]; a number outside the list
  // bakes nothing.
  if (level < 1 || level > static_cast<int>(levelManager->Levels.size())) co_return;
  GameObject* root = levelManager->Levels[static_cast<std::size_t>(level - 1)];
  // hasMesh() is called for the baking it brings on; its answer is not needed.
  if (root && root->getComponentInChildren<NavMeshAgent>(true)) Env::nav().hasMesh();
}

void GameManager::dress(const Texture& texture) {
  // Body and cap take the same texture, and a missing part is skipped without holding back the
  // other.
  for (SkinnedMeshRenderer* part : {policeskinmesh.get(), policecapmesh.get()})
    if (part) part->material().mainTexture = texture;
}

void GameManager::setUpPlayer(int level) {
  auto row = SetUpTable().find(level);
  // Levels 16 to 20 have no row and leave here, with characters and clothes untouched.
  if (row == SetUpTable().end()) return;
  // The steps run strictly in row order. Level 7, for example, changes the clothes, moves father
  // to spawnseven and then switches him off, so he already stands there if something switches him
  // on later.
  for (const SetUpStep& step : row->second) {
    switch (step.what) {
      case SetUp::FatherOn:
        setActive(father, true);
        break;
      case SetUp::FatherOff:
        setActive(father, false);
        break;
      case SetUp::Father2Off:
        setActive(father2, false);
        break;
      case SetUp::Uniform:
        dress(policet);
        break;
      case SetUp::HomeClothes:
        dress(homet);
        break;
      case SetUp::Place:
        // A missing marker or father skips the move and the row goes on. Unlike PlaceOnMarker(),
        // this takes the marker's height and full rotation.
        if (GameObject* at = (this->*step.marker).get(); at && father)
          father->transform().setPositionAndRotation(at->transform().position(),
                                                     at->transform().rotation());
        break;
    }
  }
}

LevelManager* GameManager::findLevelManager() {
  Scene* scene = gameObject().scene();
  return scene ? scene->findObjectOfType<LevelManager>(true) : nullptr;
}

int GameManager::numberOfLevels() {
  // Looks the manager up on demand, so the count does not depend on start() having run, and keeps
  // what it finds for later calls.
  if (!levelManager) levelManager = findLevelManager();
  return levelManager ? static_cast<int>(levelManager->Levels.size()) : 0;
}

// --- Tasks -----------------------------------------------------------------------------------

void GameManager::CheckTaskManager() {
  if (!CurrentTrigger) return;
  // With its collider off, the used checkpoint cannot be entered again while the task runs.
  // CurrentTrigger still names it, and the coroutine needs that to find the marker.
  if (auto* collider = CurrentTrigger->getComponent<BoxCollider>()) collider->setEnabled(false);
  startCoroutine(CheckTaskManager_CO());
}

Routine GameManager::CheckTaskManager_CO() {
  if (GameObject* used = CurrentTrigger.get())
    if (auto* marker = used->getComponent<MinimapMarker>()) marker->active = false;

  // A table given through setLevelBlocks() is borrowed, not copied, and this reference is held
  // across the waits below, so the table must outlive the run.
  const LevelBlocks& blocks = levelBlocks_ ? *levelBlocks_ : LevelBlocks::game();
  // The level is read afresh at every test, as the script's chain of level tests does.
  for (int level = 1; level <= kLevelCount; ++level) {
    if (Preferences::Instance().Level() != level) continue;
    const LevelBlock* block = blocks.find(level);
    if (!block) {
      Log::write("level " + std::to_string(level) + " task " + std::to_string(TaskCounter) +
                 ": no level block; step skipped");
      continue;
    }
    if (!block->holder()) {
      // Without its holder the level has neither objects for its steps nor checkpoints.
      Log::write("level " + std::to_string(level) + " task " + std::to_string(TaskCounter) + ": " +
                 block->holderName + ".instance is not published; step skipped");
      continue;
    }
    // TaskCounter still names the current task while the steps run, which SetPosRot() relies on. A
    // block without steps goes straight on to its next checkpoint.
    if (block->steps) co_await block->steps(*this, level, TaskCounter);
    // Comes after the steps, so the next checkpoint stays off until they have finished, however
    // long they wait.
    advanceCheckpoint(*block);
  }

  co_await WaitForSeconds{1e-22f};  // in effect the next frame
  if (GameObject* used = CurrentTrigger.get()) used->setActive(false);
}

void GameManager::advanceCheckpoint(const LevelBlock& block) {
  // The holder is read again: the steps may have waited while scenes changed.
  LevelHolder* holder = block.holder();
  if (!holder) {
    Log::write("level " + std::to_string(block.level) + " task " + std::to_string(TaskCounter) +
               ": " + block.holderName + ".instance is not published; step skipped");
    return;
  }
  const RefList<GameObject>& next = holder->checkpoints();
  // An empty entry, or none left: no checkpoint follows and the counter stays.
  if (TaskCounter < 0 || static_cast<std::size_t>(TaskCounter) >= next.size()) return;
  // The entry is picked before the counter is raised: with three checkpoints, task 0 switches on
  // entry 0 and leaves the counter at 1, task 2 switches on entry 2 and leaves 3, and at 3 nothing
  // follows.
  GameObject* checkpoint = next[static_cast<std::size_t>(TaskCounter)];
  if (!checkpoint) return;
  checkpoint->setActive(true);
  ++TaskCounter;
}

void GameManager::taskFor(std::initializer_list<int> levels, GameObject* stoodIn) {
  int level = Preferences::Instance().Level();
  // In a level outside the list the caller's hand-over still takes place; only the task is left
  // out.
  if (std::find(levels.begin(), levels.end(), level) == levels.end()) return;
  // First drops a checkpoint that has been switched off, then falls back on the remembered one if
  // that is still on. A driver who got in at a live checkpoint thus keeps its task although
  // CurrentTrigger was cleared, while a checkpoint already used up leaves null and
  // CheckTaskManager() does nothing.
  if (CurrentTrigger && !CurrentTrigger->activeInHierarchy()) CurrentTrigger = nullptr;
  if (!CurrentTrigger && stoodIn && stoodIn->activeInHierarchy()) CurrentTrigger = stoodIn;
  CheckTaskManager();
}

// --- Getting into and out of the cars -------------------------------------------------------

void GameManager::DriveCar() {
  // Requires the officer on foot, so a second click while he drives neither starts a task nor
  // repeats the swap.
  if (!IsActive(father)) return;
  // The task goes first: its opening step still sees the officer on foot.
  taskFor({1, 3, 6, 8, 15, 18, 19});
  // He is switched off after taskFor() has read CurrentTrigger, which is why no remembered
  // checkpoint is passed here.
  setActive(father, false);
  setActive(car, true);
  setActive(carcontrols, true);
}

void GameManager::DriveCartwo() {
  if (!IsActive(father)) return;
  // Must be taken before father is switched off, since that clears CurrentTrigger.
  Ref<GameObject> stoodIn = CurrentTrigger;
  setActive(father, false);
  setActive(car2, true);
  setActive(carcontrols, true);
  // Here the task comes after the swap, so its opening step already finds father off and the van
  // on.
  taskFor({2, 4, 5, 9, 10, 11, 13, 14}, stoodIn.get());
}

void GameManager::DriveCarthree() {
  // The same hand-over as DriveCartwo(), with father2 as the driver of the same van; father is not
  // touched.
  if (!IsActive(father2)) return;
  Ref<GameObject> stoodIn = CurrentTrigger;
  setActive(father2, false);
  setActive(car2, true);
  setActive(carcontrols, true);
  taskFor({8, 9, 10}, stoodIn.get());
}

void GameManager::DriveOutCar() {
  // The mirror of the getting-in test: father must exist and be switched off, otherwise there is
  // nobody to let out.
  if (!father || IsActive(father)) return;
  Ref<GameObject> stoodIn = CurrentTrigger;
  if (!NextisLast) {
    // He is moved while still switched off, so he appears beside the car and not for a moment at
    // the place where he got in.
    StepOutBeside(father, car);
    setActive(father, true);
    setActive(carcontrols, false);
    setActive(car, false);
  }
  taskFor({1, 3, 6, 8, 17}, stoodIn.get());
}

void GameManager::DriveOutCar2() {
  if (!father || IsActive(father)) return;
  // While driving it is the van that stands in the checkpoint, so switching it off below would
  // lose the checkpoint without this copy.
  Ref<GameObject> stoodIn = CurrentTrigger;
  StepOutBeside(father, car2);
  setActive(father, true);
  setActive(carcontrols, false);
  setActive(car2, false);
  taskFor({5, 6, 8, 9, 10, 11, 14, 17}, stoodIn.get());
}

void GameManager::DriveOutCarthree() {
  if (!father2 || IsActive(father2)) return;
  Ref<GameObject> stoodIn = CurrentTrigger;
  if (!NextisLast) {
    // Places father2 beside car2, the van he shares with father.
    StepOutBeside(father2, car2);
    setActive(father2, true);
    setActive(carcontrols, false);
    setActive(car2, false);
  }
  taskFor({8, 9, 10}, stoodIn.get());
}

// --- End of the level ------------------------------------------------------------------------

void GameManager::LevelComplete() {
  if (isCompleted) return;
  // Set even when the game is already over, so levelCompleted() and levelOver() can both be true;
  // the flag set first decides which panel is shown.
  isCompleted = true;
  Log::write("Level Complete Fun");
  if (!isOver) startCoroutine(levelCompleteRoutine());
}

Routine GameManager::levelCompleteRoutine() {
  Log::write("Level Complete");
  int levels = numberOfLevels();
  Preferences& prefs = Preferences::Instance();
  // Only finishing the newest unlocked level opens another. With 20 levels, finishing level 5
  // while 5 is unlocked opens 6, replaying level 3 changes nothing, and level 20 opens nothing but
  // also shows the game-complete panel.
  if (prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < levels)
    prefs.LevelUnlock(prefs.LevelUnlock() + 1);
  setActive(pnGamePlay, false);
  setActive(pnLevelComplete, true);
  if (prefs.Level() >= levels) setActive(pngameComplete, true);
  // The world keeps running behind the panel: the time scale stays as it is.
  co_await WaitForSeconds{1.f};
}

void GameManager::GameOver() {
  if (isOver) return;
  isOver = true;
  Log::write("Game Over Fun");
  // After a completed level the flag is set but no routine starts, so the clock is not stopped
  // behind the completion panel.
  if (!isCompleted) startCoroutine(gameOverRoutine());
}

Routine GameManager::gameOverRoutine() {
  setActive(pnGameOver, true);
  setActive(pnGamePlay, false);
  // The world runs on for a second behind the panel before it freezes. The wait has to come first,
  // as it needs a running clock.
  co_await WaitForSeconds{1.f};
  Env::time().setTimeScale(0.f);
}

// --- Buttons ---------------------------------------------------------------------------------

void GameManager::btn_Next() {
  Preferences& prefs = Preferences::Instance();
  // On the last level "next" replays it.
  if (prefs.Level() < numberOfLevels()) prefs.Level(prefs.Level() + 1);
  // Shown before the load is requested; start() of the next play scene hides its own copy again.
  setActive(pnPleaseWait, true);
  Env::scenes().loadScene("LoadingScene");
}

void GameManager::btn_Replay() {
  // The stored level is left alone, so the next play scene sets up the same level.
  setActive(pnPleaseWait, true);
  Env::scenes().loadScene("LoadingScene");
}

void GameManager::btn_MainMenu() {
  // From the pause or game-over panel the clock stands still; the wait below needs it running.
  Env::time().setTimeScale(1.f);
  startCoroutine(mainMenuRoutine());
}

Routine GameManager::mainMenuRoutine() {
  setActive(pnPleaseWait, true);
  // Leaves the wait panel on screen for half a second before the menu load begins.
  co_await WaitForSeconds{0.5f};
  Env::scenes().loadScene("MainMenu");
}

void GameManager::btn_pause() {
  // Timed waits in a running task stop with the clock and continue after btn_resume().
  Env::time().setTimeScale(0.f);
  setActive(pnGamePlay, false);
  setActive(pnPause, true);
}

void GameManager::btn_resume() {
  // Sets normal speed outright and does not restore an earlier time scale.
  Env::time().setTimeScale(1.f);
  setActive(pnGamePlay, true);
  setActive(pnPause, false);
}

void GameManager::btn_moreFun() {
  // The play scene offers no more-games link; the main menu has the store page.
}

// --- Placement -------------------------------------------------------------------------------

void GameManager::PlaceOnMarker(GameObject& character, const GameObject& marker) {
  glm::vec3 at = marker.transform().position();
  glm::vec3 euler = Math::toEuler(marker.transform().rotation());  // pitch, yaw, roll
  Transform& t = character.transform();
  // A character at height 0.5 sent to a marker at (4, 2, 7) ends at (4, 0.5, 7).
  t.setPosition({at.x, t.position().y, at.z});
  t.setRotation(Math::euler(0.f, euler.y, euler.z));
}

void GameManager::SetPosRot() {
  int level = Preferences::Instance().Level();
  if (level < 1 || level > static_cast<int>(kPlacements.size())) {
    Log::write("SetPosRot: no placement for level " + std::to_string(level));
    return;
  }
  const Placement& p = kPlacements[static_cast<std::size_t>(level - 1)];
  // Resolved through the member pointer at each call, so a character reassigned during play is
  // respected.
  GameObject* character = (this->*p.moved).get();
  LevelHolder* holder = p.holder();
  if (!character) {
    Log::write("SetPosRot: nobody to move in level " + std::to_string(level));
    return;
  }
  if (!holder) {
    Log::write(std::string("SetPosRot: ") + p.holderName + ".instance is not published in level " +
               std::to_string(level) + "; nobody moved");
    return;
  }
  const RefList<GameObject>& checkpoints = holder->checkpoints();
  GameObject* target = nullptr;
  // The counter is one ahead of the checkpoint last switched on: during task 2 the character goes
  // to entry 1. At task 0 the index is -1, which the range test turns away.
  int index = TaskCounter - 1;
  if (index >= 0 && static_cast<std::size_t>(index) < checkpoints.size())
    target = checkpoints[static_cast<std::size_t>(index)];
  // Covers task 0, an index past the end and an empty entry alike. Level 11 does not fall back, so
  // there the call logs and moves nobody.
  if (!target && p.fallBackToFirst) target = holder->firstCheckpoint();
  if (!target) {
    Log::write("SetPosRot: no checkpoint before task " + std::to_string(TaskCounter) +
               " of level " + std::to_string(level) + "; nobody moved");
    return;
  }
  PlaceOnMarker(*character, *target);
}

// --- Fields and operations -------------------------------------------------------------------

void GameManager::reflect(Reflector& r) {
  // The strings are separate from the C++ names, so renaming a member here must not change its
  // string for those who look it up by name.
  r.field("policeskinmesh", policeskinmesh);
  r.field("policecapmesh", policecapmesh);
  r.field("police", police);
  r.field("home", home);
  r.field("policet", policet);
  r.field("homet", homet);
  r.field("runtimeinstruction", runtimeinstruction);
  r.field("Carrying", Carrying);
  r.field("TaskCounter", TaskCounter);
  r.field("PlayerAnim", PlayerAnim);
  r.field("PlayerAni2", PlayerAni2);
  r.field("PlayerAnim3", PlayerAnim3);
  r.field("pnLevelComplete", pnLevelComplete);
  r.field("pnGamePlay", pnGamePlay);
  r.field("pnGameOver", pnGameOver);
  r.field("pnPause", pnPause);
  r.field("nextButton", nextButton);
  r.field("pnPleaseWait", pnPleaseWait);
  r.field("pngameComplete", pngameComplete);
  r.field("levelManager", levelManager);
  r.field("carcontrols", carcontrols);
  r.field("CurrentTrigger", CurrentTrigger);
  r.field("father", father);
  r.field("brother", brother);
  r.field("father2", father2);
  r.field("car", car);
  r.field("car2", car2);
  r.field("spawnone", spawnone);
  r.field("spawntwo", spawntwo);
  r.field("spawnthree", spawnthree);
  r.field("spawnfour", spawnfour);
  r.field("spawnsix", spawnsix);
  r.field("spawnseven", spawnseven);
  r.field("spawnL2new", spawnL2new);

  // Binds the operations to this controller by name, so that controls can call them.
  r.method("LevelComplete", this, &GameManager::LevelComplete);
  r.method("GameOver", this, &GameManager::GameOver);
  r.method("CheckTaskManager", this, &GameManager::CheckTaskManager);
  r.method("DriveCar", this, &GameManager::DriveCar);
  r.method("DriveCartwo", this, &GameManager::DriveCartwo);
  r.method("DriveCarthree", this, &GameManager::DriveCarthree);
  r.method("DriveOutCar", this, &GameManager::DriveOutCar);
  r.method("DriveOutCar2", this, &GameManager::DriveOutCar2);
  r.method("DriveOutCarthree", this, &GameManager::DriveOutCarthree);
  r.method("btn_Next", this, &GameManager::btn_Next);
  r.method("btn_Replay", this, &GameManager::btn_Replay);
  r.method("btn_MainMenu", this, &GameManager::btn_MainMenu);
  r.method("btn_pause", this, &GameManager::btn_pause);
  r.method("btn_resume", this, &GameManager::btn_resume);
  r.method("btn_moreFun", this, &GameManager::btn_moreFun);
  r.method("SetPosRot", this, &GameManager::SetPosRot);
}

}  // namespace od
