/*
 * Drives the game controller through a play scene built in code, from its first frame to its
 * destruction, and checks what it switches, places, saves and logs. A test calls build() for a
 * fresh scene, optionally useCountingBlocks(), then start(), which stores the progress the
 * controller picks up on its first frame. After that it calls the controller directly and advances
 * time with frames() or seconds(). Level tasks are replaced by a coroutine that only counts its
 * starts and ends, so tests can tell whether a task began without running a real story. The
 * counters are globals, reset in SetUp and by tests that count per case.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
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
#include "game/flow/holders/homelinelevel1.h"
#include "game/flow/holders/homelinelevel2.h"
#include "game/flow/holders/level16.h"
#include "game/flow/holders/level17.h"
#include "game/flow/holders/level19.h"
#include "game/flow/holders/level20.h"
#include "game/flow/levels/LevelBlocks.h"
#include "platform/audio/AudioService.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/AdMediation.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// What the test blocks saw.
int gScriptStarts = 0;
int gScriptEnds = 0;
// Overwritten by each counting run, so it tells only what the latest one saw.
bool gFatherActiveAtStart = false;

// Stands in for a level's steps: notes its start, waits a second, notes its end.
template <class H>
Routine CountingSteps(TaskRun<H>& run) {
  // What precedes the co_await runs within the call that starts the task, so tests can read
  // gScriptStarts straight after it. The end is counted only when the run is resumed a second
  // later.
  ++gScriptStarts;
  gFatherActiveAtStart = run.gm.father && run.gm.father->activeSelf();
  co_await run.wait(1.f);
  ++gScriptEnds;
}

// Every level's block with the counting steps, each on the level's own holder class.
template <class... H>
struct EveryLevel {
  static void add(LevelBlocks& blocks) {
    // The comma fold runs left to right, so a class's place in the Levels list is its level
    // number, whatever its name says: Level1_script is 17th and serves level 17, while level17 is
    // 18th and serves level 18. Reordering the list renumbers the levels.
    int level = 0;
    (blocks.add<H>(++level, &CountingSteps<H>), ...);
  }
  static void publish(GameObject& on) { (on.addComponent<H>(), ...); }
};
using Levels =
    EveryLevel<homeline9, homelinelevel1, dutylinelevel3, dutyline4, dutyline5, dutyline6,
               dutyline7, dutyline8, dutyline9, dutyline10, homeline11, dutyline12, dutyline13,
               dutyline14, dutyline15, level16, Level1_script, level17, level19, level20>;

// Has to equal the number of classes in Levels, since loops up to it expect a counting block for
// each level.
constexpr int kLevels = 20;
const Texture kPlain{"textures/plain.png"};
const Texture kUniform{"textures/uniform.png"};
const Texture kHome{"textures/home.png"};

// A play scene in code: the controller, its panels, a level set-up with `levels` roots, the
// officer (body and cap), the second officer, the brother, two cars, the driving controls and
// the start markers. The runs take their steps from `counting`, every level's block counting.
class GameFlow : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    Env::setAds(&ads);
    Env::setAudio(&audio);
    gScriptStarts = gScriptEnds = 0;
    gFatherActiveAtStart = false;
  }
  void TearDown() override {
    // The base fixture comes down while Env still points at ads and audio. The pointers are
    // cleared afterwards, before those two members die with this fixture.
    EngineFixture::TearDown();
    Env::setAds(nullptr);
    Env::setAudio(nullptr);
    Preferences::DropInstance();
  }

  // A fresh scene with every object; the components wake now and start on the first frame.
  void build(int levels = kLevels) {
    // Replaces the active scene, so a test may call build() once per case. Each pointer member is
    // assigned again below; copies a test kept from an earlier build are stale.
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Test"));
    GameObject* lmObject = make("LevelManager");
    lm = lmObject->addComponent<LevelManager>();
    for (int i = 1; i <= levels; ++i) {
      GameObject* root = make("Level" + std::to_string(i), lmObject);
      // Roots start switched off and are stored from index 0, so level n is Levels[n - 1]. The
      // number of roots is also what the controller takes as the number of levels, which is how
      // tests get a game of 5 or 6 levels.
      root->setActive(false);
      lm->Levels.push_back(root);
    }

    GameObject* ui = make("Canvas");
    auto panel = [&](const char* name, bool on) {
      GameObject* p = make(name, ui);
      p->setActive(on);
      return p;
    };
    father = make("Father");
    father->setActive(false);
    body = make("Body", father)->addComponent<SkinnedMeshRenderer>();
    cap = make("Cap", father)->addComponent<SkinnedMeshRenderer>();
    for (SkinnedMeshRenderer* r : {body, cap}) r->mainTexture = kPlain;
    father->transform().setPosition({0.f, 0.5f, 0.f});
    father2 = make("Father2");
    brother = make("Brother");
    car = make("Car");
    car->setActive(false);
    car2 = make("Car2");
    car2->setActive(false);
    carcontrols = panel("CarControls", false);

    gm = make("GameManager")->addComponent<GameManager>();
    gm->policeskinmesh = body;
    gm->policecapmesh = cap;
    gm->policet = kUniform;
    gm->homet = kHome;
    gm->pnLevelComplete = panel("LevelComplete", false);
    gm->pnGamePlay = panel("GamePlay", true);
    gm->pnGameOver = panel("GameOver", false);
    gm->pnPause = panel("Pause", false);
    // Built switched on, unlike the other waiting and result panels, so that a test can see the
    // controller's start hide it.
    gm->pnPleaseWait = panel("PleaseWait", true);
    gm->pngameComplete = panel("GameComplete", false);
    gm->carcontrols = carcontrols;
    gm->father = father;
    gm->father2 = father2;
    gm->brother = brother;
    gm->car = car;
    gm->car2 = car2;
    float x = 10.f;
    // Every marker gets its own position and yaw, so standing at the wrong one fails on both
    // counts: spawnone is at (10, 2, -10) with yaw 30, and the seventh, spawnL2new, at (70, 2,
    // -70) with yaw 210.
    for (auto [name, field] : markerFields()) {
      GameObject* m = make(name);
      m->transform().setPosition({x, 2.f, -x});
      m->transform().setRotation(Math::euler(0.f, x * 3.f, 0.f));
      x += 10.f;
      gm->*field = m;
    }
  }
  // Pairs each marker's object name with the controller field it fills. The names double as scene
  // paths, so a test's table can name a marker and look it up as "/spawntwo".
  static std::vector<std::pair<const char*, Ref<GameObject> GameManager::*>> markerFields() {
    return {{"spawnone", &GameManager::spawnone},     {"spawntwo", &GameManager::spawntwo},
            {"spawnthree", &GameManager::spawnthree}, {"spawnfour", &GameManager::spawnfour},
            {"spawnsix", &GameManager::spawnsix},     {"spawnseven", &GameManager::spawnseven},
            {"spawnL2new", &GameManager::spawnL2new}};
  }

  // Stored progress, then the scene's first frame.
  void start(int level, int unlocked = 1) {
    // Progress must be stored before the frame runs, because the controller sets the level up on
    // that frame. Changing the level later does not repeat the set-up; it only affects calls that
    // read the level when they are made.
    Preferences::Instance().Level(level);
    Preferences::Instance().LevelUnlock(unlocked);
    frames(1);
  }

  // A checkpoint the player stands in, with its trigger volume.
  GameObject* standInCheckpoint() {
    GameObject* cp = make("Checkpoint");
    cp->addComponent<BoxCollider>()->isTrigger = true;
    // Set directly, so tests of tasks need neither a walking body nor a physics step. The collider
    // is there for them to see it being closed.
    gm->CurrentTrigger = cp;
    return cp;
  }
  // The counting blocks, with every level's holder published (on the first frame).
  void useCountingBlocks() {
    // Built once and kept for the whole run, so the blocks outlive each controller they are handed
    // to.
    static const LevelBlocks counting = [] {
      LevelBlocks b;
      Levels::add(b);
      return b;
    }();
    // Call this after build(), which makes gm, and before start(), whose frame lets the holders
    // publish themselves.
    gm->setLevelBlocks(counting);
    Levels::publish(*make("Holders"));
  }

  // The end-of-level lines of the log, in order.
  static std::vector<std::string> endLines() {
    static const std::set<std::string> ends{"Level Complete Fun", "Level Complete",
                                            "Game Over Fun"};
    std::vector<std::string> out;
    for (const auto& line : Log::history())
      if (ends.count(line)) out.push_back(line);
    return out;
  }

  AdMediation ads;
  AudioService audio;
  LevelManager* lm = nullptr;
  GameManager* gm = nullptr;
  GameObject* father = nullptr;
  GameObject* father2 = nullptr;
  GameObject* brother = nullptr;
  GameObject* car = nullptr;
  GameObject* car2 = nullptr;
  GameObject* carcontrols = nullptr;
  SkinnedMeshRenderer* body = nullptr;
  SkinnedMeshRenderer* cap = nullptr;
};

// Sets a holder's two checkpoint fields by name, whatever its class.
void SetCheckpoints(Component& holder, GameObject* first, std::vector<GameObject*> next) {
  struct Setter final : Reflector {
    GameObject* first;
    std::vector<GameObject*> next;
    // Called by reflect() for the holder's fields, and those with other names are passed over.
    // std::get throws if a matching name has another kind of field, so a changed holder fails
    // loudly instead of keeping empty checkpoints.
    void field(std::string_view name, FieldPtr ptr) override {
      if (name == "VF_checkpoint") std::get<RefBase*>(ptr)->assignFrom(first);
      if (name != "Level_Checkpoints") return;
      RefListBase* list = std::get<RefListBase*>(ptr);
      // The list must have its full length before at(i) is used. A null entry in next stays in the
      // list as an empty reference, which is how the tests make a gap.
      list->resize(next.size());
      for (std::size_t i = 0; i < next.size(); ++i) list->at(i).assignFrom(next[i]);
    }
  } setter;
  setter.first = first;
  setter.next = std::move(next);
  holder.reflect(setter);
}

void ExpectSamePose(const GameObject& a, const GameObject& b) {
  glm::vec3 pa = a.transform().position(), pb = b.transform().position();
  EXPECT_NEAR(glm::distance(pa, pb), 0.f, 1e-4f) << a.name << " at " << b.name;
  EXPECT_NEAR(Math::angle(a.transform().rotation(), b.transform().rotation()), 0.f, 0.05f)
      << a.name << " turned as " << b.name;
}

// --- Scene start -----------------------------------------------------------------------------

TEST_F(GameFlow, StartResetsTheLevelAndTheServicesAndFindsTheLevelManager) {
  build();
  // The task counter, the banner and the audio pause are put in the state the start must undo,
  // since a fresh value would pass the checks below without any reset.
  gm->TaskCounter = 5;
  ads.showBanner(BannerPosition::Bottom, BannerType::Smart);
  audio.setPause(true);
  start(2);
  EXPECT_EQ(GameManager::Instance, gm);
  EXPECT_EQ(gm->TaskCounter, 0);
  EXPECT_FALSE(ads.bannerVisible());
  EXPECT_FALSE(audio.paused());
  EXPECT_FALSE(gm->pnPleaseWait->activeSelf());
  EXPECT_EQ(gm->levelManager.get(), lm);
  EXPECT_EQ(gm->numberOfLevels(), kLevels);
}

// The walking mesh is baked once the level is set up and its first frame is out, not later when
// a companion first sets off in the middle of a task; a level with nobody to walk it bakes none.
TEST_F(GameFlow, TheWalkingMeshIsBakedOnTheFrameAfterALevelWithWalkersIsSetUp) {
  for (bool walkers : {true, false}) {
    SCOPED_TRACE(walkers ? "a companion waits switched off" : "nobody walks");
    build();
    if (walkers) {
      // Levels[1] is the root of level 2, the level started below.
      GameObject* companion = make("Companion", lm->Levels[1]);
      companion->addComponent<NavMeshAgent>();
      companion->setActive(false);  // until a task sends him along
    }
    // The count may carry over from the previous case, so both checks compare with this reading
    // instead of with zero.
    const std::uint64_t bakes = Env::nav().bakes();
    start(2);
    EXPECT_EQ(Env::nav().bakes(), bakes);
    // One frame would be enough to see the bake; the further ones show that it is not repeated.
    frames(6);
    EXPECT_EQ(Env::nav().bakes(), bakes + (walkers ? 1 : 0));  // once
  }
}

TEST_F(GameFlow, EachLevelDressesAndPlacesTheOfficerAsItsTableSays) {
  enum Clothes { Plain, Uniform, Home };
  struct Row {
    int level;
    bool fatherOn, father2On;
    const char* marker;  // nullptr: stays where the scene put it
    Clothes clothes;
  };
  const Row rows[] = {
      {1, true, false, "spawntwo", Uniform},  {2, true, false, "spawnL2new", Plain},
      {3, true, false, "spawnthree", Plain},  {4, true, false, "spawnL2new", Plain},
      {5, true, false, "spawnfour", Plain},   {6, true, false, "spawnsix", Plain},
      {7, false, true, "spawnseven", Home},   {8, true, false, "spawnseven", Uniform},
      {9, true, false, "spawnfour", Plain},   {10, true, false, "spawnL2new", Plain},
      {11, true, false, "spawnfour", Plain},  {12, true, false, "spawnfour", Plain},
      {13, true, false, "spawnL2new", Plain}, {14, true, false, "spawnone", Plain},
      {15, true, false, "spawntwo", Home},    {16, false, true, nullptr, Plain},
      {17, false, true, nullptr, Plain},      {18, false, true, nullptr, Plain},
      {19, false, true, nullptr, Plain},      {20, false, true, nullptr, Plain},
  };
  // The set-up happens once per scene, so each row needs its own. Rebuilding also removes the
  // clothes and the position left by the row before.
  for (const Row& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    build();  // the officer starts switched off at the origin, the second officer on
    start(row.level);
    EXPECT_EQ(father->activeSelf(), row.fatherOn);
    EXPECT_EQ(father2->activeSelf(), row.father2On);
    if (row.marker) {
      // The set-up takes over the marker's height too: markers stand at y 2 and the officer was
      // built at y 0.5, so keeping his own height would miss by 1.5. PlaceOnMarker differs in this
      // and keeps the height.
      ExpectSamePose(*father, *scene->findPath(std::string("/") + row.marker));
    } else {
      EXPECT_EQ(father->transform().position(), glm::vec3(0.f, 0.5f, 0.f));
    }
    const Texture& want = row.clothes == Uniform ? kUniform : row.clothes == Home ? kHome : kPlain;
    for (SkinnedMeshRenderer* part : {body, cap}) {
      // Uniform and home clothes give the renderer a material of its own with the new texture.
      // Plain levels must leave it drawing the shared one, since a needless copy would look the
      // same on screen.
      EXPECT_EQ(part->hasOwnMaterial(), row.clothes != Plain) << part->name();
      EXPECT_EQ(part->drawnMaterial().mainTexture, want) << part->name();
      EXPECT_EQ(part->mainTexture, kPlain) << part->name();  // the shared material is untouched
    }
  }
}

// --- End of the level ------------------------------------------------------------------------

TEST_F(GameFlow, LevelCompleteFirstShowsOnlyItsPanelAndKeepsTheWorldRunning) {
  build();
  start(3, 5);
  gm->LevelComplete();
  gm->LevelComplete();
  EXPECT_TRUE(gm->pnLevelComplete->activeSelf());
  EXPECT_FALSE(gm->pnGamePlay->activeSelf());
  gm->GameOver();
  gm->GameOver();
  // Four calls leave three lines: repeats log nothing. "Game Over Fun" is logged although the
  // level is already won, so it marks the call and not a loss.
  EXPECT_EQ(endLines(),
            (std::vector<std::string>{"Level Complete Fun", "Level Complete", "Game Over Fun"}));
  // Twice the one second after which a real game over stops the clock, so a stop that was merely
  // delayed would show here.
  seconds(2.0);
  EXPECT_FALSE(gm->pnGameOver->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_TRUE(gm->levelCompleted());
  EXPECT_TRUE(gm->levelOver());
}

TEST_F(GameFlow, GameOverFirstStopsTheClockAfterASecondAndBlocksCompletion) {
  build();
  start(3, 3);
  gm->GameOver();
  EXPECT_TRUE(gm->pnGameOver->activeSelf());
  EXPECT_FALSE(gm->pnGamePlay->activeSelf());
  seconds(0.9);
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
  // Both calls come 0.9 s into the wait and must not disturb it. The clock is stopped at 1.1 s;
  // had the second GameOver restarted the wait, it would run on until 1.9 s.
  gm->LevelComplete();
  gm->GameOver();
  seconds(0.2);
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
  // "Level Complete Fun" is logged on entry even when the level is lost. The plain "Level
  // Complete" line is absent because the completion itself was refused.
  EXPECT_EQ(endLines(), (std::vector<std::string>{"Game Over Fun", "Level Complete Fun"}));
  EXPECT_FALSE(gm->pnLevelComplete->activeSelf());
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 3);  // no unlock from a lost level
}

TEST_F(GameFlow, CompletingUnlocksOnlyFromTheHighestLevelAndNeverPastTheLast) {
  struct Case {
    int levels, level, unlocked, wantUnlocked;
    bool gameComplete;
  };
  // The unlock rises by one only if the level played equals the highest unlocked and is not the
  // last: level 3 with 3 unlocked gives 4, level 2 with 4 unlocked stays at 4, and level 5 of 5
  // stays at 5. The game-complete panel depends only on playing the last level.
  const Case cases[] = {
      {20, 3, 3, 4, false},   {20, 2, 4, 4, false}, {20, 19, 19, 20, false},
      {20, 20, 20, 20, true}, {5, 5, 5, 5, true},  // the count follows the level roots
      {5, 4, 4, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.levels));
    build(c.levels);
    start(c.level, c.unlocked);
    gm->LevelComplete();
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), c.wantUnlocked);
    // Reads the store past Preferences, with 0 as the default, so an unlock held only in memory
    // would fail.
    EXPECT_EQ(Env::store().getInt("levelUnlock", 0), c.wantUnlocked);  // saved at once
    EXPECT_TRUE(gm->pnLevelComplete->activeSelf());
    EXPECT_EQ(gm->pngameComplete->activeSelf(), c.gameComplete);
  }
}

// --- Buttons ---------------------------------------------------------------------------------

TEST_F(GameFlow, NextAndReplayLoadTheLoadingScreenAtTheEndOfTheFrame) {
  struct Case {
    const char* button;
    int levels, level, wantLevel;
  };
  // Next on the last level stays there, and the last level is the number of roots built: 20 of 20
  // stays 20, and 6 of 6 stays 6.
  const Case cases[] = {
      {"btn_Next", 20, 4, 5},   {"btn_Next", 20, 20, 20},   {"btn_Next", 6, 6, 6},
      {"btn_Replay", 20, 4, 4}, {"btn_Replay", 20, 20, 20},
  };
  // The scenes to be loaded have to be known before a button asks for them.
  emptyScenes({"LoadingScene", "MainMenu"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " on level " + std::to_string(c.level));
    build(c.levels);
    start(c.level, c.level);
    gm->GameOver();
    seconds(1.1);  // the game-over panel has stopped the clock
    ASSERT_TRUE(gm->callMethod(c.button));
    EXPECT_EQ(Preferences::Instance().Level(), c.wantLevel);
    EXPECT_TRUE(gm->pnPleaseWait->activeSelf());
    EXPECT_EQ(sceneName(), "Test");
    // The handler only requests the load: the level and the waiting panel change at once, while
    // the old scene and gm stay valid until the next frame has run.
    EXPECT_TRUE(engine->scenes().loadPending());
    frames(1);
    EXPECT_EQ(sceneName(), "LoadingScene");
    EXPECT_EQ(GameManager::Instance, nullptr);  // gone with its scene
  }
}

TEST_F(GameFlow, MainMenuFromThePausePanelArrivesAfterHalfASecond) {
  emptyScenes({"LoadingScene", "MainMenu"});
  build();
  start(2);
  gm->btn_pause();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
  EXPECT_TRUE(gm->pnPause->activeSelf());
  EXPECT_FALSE(gm->pnGamePlay->activeSelf());
  gm->btn_MainMenu();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_TRUE(gm->pnPleaseWait->activeSelf());
  // The checks at 0.45 s and 0.55 s bracket the half second. The wait starts from a paused game,
  // so the scale has to be back at 1 first, as checked above.
  seconds(0.45);
  EXPECT_EQ(sceneName(), "Test");
  seconds(0.1);
  EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(GameFlow, ResumeUndoesPause) {
  build();
  start(2);
  gm->btn_pause();
  gm->btn_resume();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_TRUE(gm->pnGamePlay->activeSelf());
  EXPECT_FALSE(gm->pnPause->activeSelf());
}

// --- Tasks -----------------------------------------------------------------------------------

TEST_F(GameFlow, CheckTaskManagerNeedsACheckpointAndClosesItsVolume) {
  build();
  useCountingBlocks();
  start(4);
  gm->CheckTaskManager();  // standing in no checkpoint
  EXPECT_EQ(gScriptStarts, 0);

  GameObject* cp = standInCheckpoint();
  gm->CheckTaskManager();
  EXPECT_EQ(gScriptStarts, 1);  // its first part ran inside the call
  EXPECT_FALSE(cp->getComponent<BoxCollider>()->enabled());
  seconds(0.5);
  // CurrentTrigger is still set although its volume is closed, so the call is accepted again.
  gm->CheckTaskManager();  // a second run alongside the first
  EXPECT_EQ(gScriptStarts, 2);
  // The first run started at 0 s and ends at 1.0 s, the second started at 0.5 s and ends at 1.5 s.
  // At 1.1 s one has ended, and at 1.6 s both have.
  seconds(0.6);
  EXPECT_EQ(gScriptEnds, 1);
  seconds(0.5);
  EXPECT_EQ(gScriptEnds, 2);
}

TEST_F(GameFlow, EachHandOverKeepsItsGuardSwitchesAndTaskLevels) {
  using Op = void (GameManager::*)();
  enum Who { Father, Father2 };
  struct HandOver {
    const char* name;
    Op op;
    Who guard;
    bool guardActive;  // the guarded character must be on (getting in) or off (getting out)
    std::set<int> taskLevels;
    std::map<std::string, bool> after;  // objects switched by the hand-over
  };
  // taskLevels lists the levels in which the hand-over also starts a task; the objects are
  // switched in all levels. A character's guard state is the opposite of its entry in after, as
  // getting in turns it off and getting out turns it on.
  const HandOver handOvers[] = {
      {"DriveCar",
       &GameManager::DriveCar,
       Father,
       true,
       {1, 3, 6, 8, 15, 18, 19},
       {{"Father", false}, {"Car", true}, {"CarControls", true}}},
      {"DriveCartwo",
       &GameManager::DriveCartwo,
       Father,
       true,
       {2, 4, 5, 9, 10, 11, 13, 14},
       {{"Father", false}, {"Car2", true}, {"CarControls", true}}},
      {"DriveCarthree",
       &GameManager::DriveCarthree,
       Father2,
       true,
       {8, 9, 10},
       {{"Father2", false}, {"Car2", true}, {"CarControls", true}}},
      {"DriveOutCar",
       &GameManager::DriveOutCar,
       Father,
       false,
       {1, 3, 6, 8, 17},
       {{"Father", true}, {"Car", false}, {"CarControls", false}}},
      {"DriveOutCar2",
       &GameManager::DriveOutCar2,
       Father,
       false,
       {5, 6, 8, 9, 10, 11, 14, 17},
       {{"Father", true}, {"Car2", false}, {"CarControls", false}}},
      {"DriveOutCarthree",
       &GameManager::DriveOutCarthree,
       Father2,
       false,
       {8, 9, 10},
       {{"Father2", true}, {"Car2", false}, {"CarControls", false}}},
  };
  build();
  useCountingBlocks();
  start(16);  // a level whose set-up leaves the characters alone
  GameObject* cp = standInCheckpoint();
  std::map<std::string, GameObject*> objects{{"Father", father},
                                             {"Father2", father2},
                                             {"Car", car},
                                             {"Car2", car2},
                                             {"CarControls", carcontrols}};
  for (const HandOver& h : handOvers) {
    GameObject* guarded = h.guard == Father ? father : father2;
    for (int level = 1; level <= kLevels; ++level) {
      SCOPED_TRACE(std::string(h.name) + " in level " + std::to_string(level));
      // The hand-over reads the level at the moment of the call, so one scene serves all levels
      // and no set-up runs again to move the characters.
      Preferences::Instance().Level(level);
      // Every switched object starts opposite to where the hand-over puts it.
      for (auto& [name, on] : h.after) objects.at(name)->setActive(!on);
      guarded->setActive(h.guardActive);
      // A task started in the previous round closed the volume, so it is opened again to give each
      // level the same beginning.
      cp->getComponent<BoxCollider>()->setEnabled(true);
      gScriptStarts = 0;
      // No frame passes inside these loops, so a started run stays at its wait and only the starts
      // count.
      std::invoke(h.op, gm);
      for (auto& [name, on] : h.after) EXPECT_EQ(objects.at(name)->activeSelf(), on) << name;
      EXPECT_EQ(gScriptStarts, h.taskLevels.count(level) ? 1 : 0);
    }
    // Guard not met: nothing moves and no task starts.
    SCOPED_TRACE(std::string(h.name) + " refused");
    // A level in which the hand-over would start a task, such as 1 for DriveCar, so that zero
    // starts can only come from the guard.
    Preferences::Instance().Level(*h.taskLevels.begin());
    for (auto& [name, on] : h.after) objects.at(name)->setActive(!on);
    // Undoes the loop above for the guarded character, which must begin in the state that refuses
    // the call. That state equals its entry in after, so the next loop skips it and it is checked
    // on its own.
    guarded->setActive(!h.guardActive);
    gScriptStarts = 0;
    std::invoke(h.op, gm);
    for (auto& [name, on] : h.after) {
      if (objects.at(name) != guarded) {
        EXPECT_EQ(objects.at(name)->activeSelf(), !on) << name;
      }
    }
    EXPECT_EQ(guarded->activeSelf(), !h.guardActive);
    EXPECT_EQ(gScriptStarts, 0);
  }
}

TEST_F(GameFlow, DriveCarStartsTheTaskWhileTheOfficerIsStillOnFoot) {
  build();
  useCountingBlocks();
  start(1);
  standInCheckpoint();
  gm->DriveCar();
  EXPECT_EQ(gScriptStarts, 1);
  // The counting run noted this during DriveCar, so the task's first part came before the officer
  // was switched off. A task whose first steps need him active depends on that order.
  EXPECT_TRUE(gFatherActiveAtStart);
  EXPECT_FALSE(father->activeSelf());

  // Without a checkpoint the hand-over still goes ahead, without a task.
  gm->CurrentTrigger = nullptr;
  // Getting out puts the officer back on, which the second DriveCar needs to pass its guard. Both
  // calls would start a task in level 1 if there were a checkpoint, so the count staying at 1
  // shows that neither did.
  gm->DriveOutCar();
  gm->DriveCar();
  EXPECT_EQ(gScriptStarts, 1);
  EXPECT_TRUE(car->activeSelf());
}

// --- Placement -------------------------------------------------------------------------------

TEST_F(GameFlow, PlacementTakesTheMarkersGroundPositionYawAndRollButNoPitch) {
  build();
  GameObject* marker = make("Marker");
  marker->transform().setPosition({4.f, 3.f, -7.f});  // 3 units above the ground
  marker->transform().setRotation(Math::euler(30.f, 90.f, 10.f));
  GameObject* officer = make("Officer");
  // His height matches neither the marker's 3 nor the ground's 0, so the 0.25 expected below can
  // only be his own.
  officer->transform().setPosition({0.f, 0.25f, 0.f});
  GameManager::PlaceOnMarker(*officer, *marker);
  EXPECT_NEAR(glm::distance(officer->transform().position(), glm::vec3(4.f, 0.25f, -7.f)), 0.f,
              1e-4f);
  EXPECT_NEAR(Math::angle(officer->transform().rotation(), Math::euler(0.f, 90.f, 10.f)), 0.f,
              0.05f);
}

TEST_F(GameFlow, SetPosRotUsesTheCheckpointBeforeTheCurrentTask) {
  struct Case {
    int level;
    const char* holder;
    int taskCounter;
    const char* wantTarget;  // nullptr: nobody moves
    bool movesBrother;
  };
  // Task n looks at array entry n - 1 and falls back to the first checkpoint if that entry is
  // empty or does not exist. With the three entries made below, counter 2 gives CP1, counter 3
  // finds the empty entry, and counter 9 asks for index 8.
  const Case cases[] = {
      {5, "dutyline5", 0, "First", false},    // before any task: the first checkpoint
      {16, "level16", 2, "CP1", false},       // task 2 began at entry 1
      {16, "level16", 3, "First", false},     // an empty entry falls back as well
      {16, "level16", 9, "First", false},     // past the end
      {7, "dutyline7", 1, "CP0", true},       // level 7 moves the brother
      {11, "homeline11", 2, "CP1", false},    //
      {11, "homeline11", 0, nullptr, false},  // level 11 has no fallback
      {12, "dutyline5", 1, nullptr, false},   // the level's holder is missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holder) + " in level " + std::to_string(c.level) + ", task " +
                 std::to_string(c.taskCounter));
    build();
    // Level 16's set-up leaves the officer unplaced and switched off, hence the switch below. The
    // case's own level is stored only afterwards, for SetPosRot to read.
    start(16);
    Preferences::Instance().Level(c.level);
    father->setActive(true);
    // The holder of the case's class, with a first checkpoint and an array whose last entry is
    // empty, its fields set through their names as a scene file sets them.
    Component* holder = make(c.holder)->addComponent(ComponentRegistry::global().create(c.holder));
    SetCheckpoints(*holder, make("First"), {make("CP0"), make("CP1"), nullptr});
    float x = 1.f;
    for (const char* name : {"First", "CP0", "CP1"}) {
      GameObject* cp = scene->findPath(std::string("/") + name);
      // First, CP0 and CP1 stand at x 1, 2 and 3 with yaws 40, 80 and 120, so a wrong choice shows
      // in both position and turn. The pitch of 20 is there to be dropped.
      cp->transform().setPosition({x, 1.5f, x * 2.f});
      cp->transform().setRotation(Math::euler(20.f, x * 40.f, 0.f));
      x += 1.f;
    }
    frames(1);  // the holder publishes itself when it starts
    father->transform().setPosition({-3.f, 0.5f, -3.f});
    brother->transform().setPosition({-6.f, 0.7f, -6.f});
    const glm::vec3 fatherAt = father->transform().position();
    const glm::vec3 brotherAt = brother->transform().position();

    gm->TaskCounter = c.taskCounter;
    // Leaves only what SetPosRot logs, so that the refused cases can count exactly one line.
    Log::clearHistory();
    gm->SetPosRot();

    GameObject* moved = c.movesBrother ? brother : father;
    GameObject* still = c.movesBrother ? father : brother;
    EXPECT_EQ(still->transform().position(), c.movesBrother ? fatherAt : brotherAt);
    if (!c.wantTarget) {
      // Compares with the officer's position, so a row without a target must have movesBrother
      // false, as both do now.
      EXPECT_EQ(moved->transform().position(), fatherAt);
      EXPECT_EQ(Log::history().size(), 1u);  // one line saying why
      continue;
    }
    GameObject* target = scene->findPath(std::string("/") + c.wantTarget);
    glm::vec3 t = target->transform().position();
    float ownHeight = c.movesBrother ? brotherAt.y : fatherAt.y;
    EXPECT_NEAR(glm::distance(moved->transform().position(), glm::vec3(t.x, ownHeight, t.z)), 0.f,
                1e-4f);
    glm::vec3 e = Math::toEuler(target->transform().rotation());
    EXPECT_NEAR(Math::angle(moved->transform().rotation(), Math::euler(0.f, e.y, e.z)), 0.f, 0.05f);
  }
}

// --- Lifetime --------------------------------------------------------------------------------

TEST_F(GameFlow, InstanceFollowsTheLiveControllerOnly) {
  build();
  GameManager* first = gm;
  EXPECT_EQ(GameManager::Instance, first);
  // The newer controller takes over Instance as soon as it is added, with no frame in between.
  GameManager* second = make("Second")->addComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance, second);
  // The first one no longer owns Instance, so its going must leave the second's entry alone. Only
  // the current owner's end clears it.
  GameObject::destroy(&first->gameObject());
  frames(1);
  EXPECT_EQ(GameManager::Instance, second);
  GameObject::destroy(&second->gameObject());
  frames(1);
  EXPECT_EQ(GameManager::Instance, nullptr);
}

}  // namespace
}  // namespace od::test
