/*
 * These tests follow a load from the lifter's forks to the truck and on to the end of the stage.
 * Most hand a collider straight to a detector's trigger callback, check what changes at once, such
 * as parent, tag and marker, then let time run to check the glide into place or the delayed end.
 * What a detector accepts depends on the tag or name of the object that touched it. The last test
 * lets the physics world report a real collision instead.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DetectorFixture.h"
#include "game/detectors/BlockDetectingTruck.h"
#include "game/detectors/LifterDetector.h"
#include "game/detectors/LoadingObjects.h"
#include "game/detectors/PickObjects.h"
#include "platform/ui/ScreenFade.h"

namespace od {
namespace {

// A truck with its load-bed volume, two blocks on the lifter's forks (the second one's marker
// and volume off) and the two stages of the job.
class TruckBlocksTest : public test::DetectorFixture {
 protected:
  // The two blocks form a chain: the first one's next is the second block, while the second is
  // marked last and its next is the stage that follows. The second block starts with marker and
  // collider off, so finding them on later proves that the first block armed it. The truck and
  // both blocks belong to the loader's stage and go inactive with it.
  void SetUp() override {
    DetectorFixture::SetUp();
    loaderStage = make("LoaderStage");
    nextStage = make("TruckStage");
    nextStage->setActive(false);
    controls = make("LoaderControls");
    truck = make("Truck", loaderStage);
    truck->transform().setPosition({0, 0, 20});
    bed = body("Bed", "TruckDetect", truck, true);
    bed->addComponent<MeshRenderer>()->mesh = "box";
    forks = make("Forks", loaderStage);
    block1 = body("Block1", "Untagged", forks, true);
    block2 = body("Block2", "Untagged", loaderStage, true);
    make("Marker", block2)->setActive(false);
    block2->getComponent<BoxCollider>()->setEnabled(false);
    first = block1->addComponent<BlockDetectingTruck>();
    first->next = block2;
    first->Px = 0.5f;
    first->Py = 1.2f;
    first->Pz = -1;
    second = block2->addComponent<BlockDetectingTruck>();
    second->isLast = true;
    second->next = nextStage;
    second->loaderlevel = loaderStage;
    second->control = controls;
    second->Pz = 1;
    second->Ry = 90;
    frames(1);
  }
  GameObject *loaderStage, *nextStage, *controls, *truck, *bed, *forks, *block1, *block2;
  BlockDetectingTruck *first, *second;
};

// A wrong tag leaves the block on the forks, including "truckdetect", which differs only in case.
// Parent and arming are checked before any time passes, so they must happen inside the callback
// itself.
TEST_F(TruckBlocksTest, ABlockMeetingTheLoadBedRidesOnTheTruckAndArmsTheNext) {
  level(3);
  for (const char* tag : {"Truck", "truckdetect", "Untagged"}) {
    first->onTriggerEnter(volume(body("Other", tag, nullptr, true)));
    EXPECT_EQ(block1->transform().parent(), &forks->transform()) << tag;
  }
  first->onTriggerEnter(volume(bed));
  EXPECT_EQ(block1->transform().parent(), &truck->transform());
  EXPECT_TRUE(block2->getComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(block2->transform().getChild(0)->gameObject().activeSelf());
  seconds(1.05);
  // Px, Py and Pz are a place in the truck's own space. With the truck at z = 20 and not turned,
  // the block ends at (0.5, 1.2, 19) in the world.
  EXPECT_TRUE(test::Near(block1->transform().localPosition(), {0.5f, 1.2f, -1}));
  // Six seconds in all is twice the wait that follows a last block, so a block that is not the
  // last completes nothing.
  seconds(5);
  EXPECT_FALSE(completed());
  EXPECT_TRUE(loaderStage->activeSelf());
}

struct StageCase {
  int level;
  bool swaps;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StageCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) {
  *os << "level " << c.level << (c.swaps ? ": swaps the stage" : ": completes");
}
class LastBlock : public TruckBlocksTest, public ::testing::WithParamInterface<StageCase> {};

// After the last block, levels 4 and 7 swap to the next stage behind the fade and never
// complete here; any other level completes three seconds later.
TEST_P(LastBlock, SwapsTheStageInLevelsFourAndSevenElseCompletesThreeSecondsLater) {
  level(GetParam().level);
  second->onTriggerEnter(volume(bed));
  EXPECT_EQ(block2->transform().parent(), &truck->transform());
  // The fade needs a frame to begin, so coverage is sampled after one: above zero means the swap
  // was chosen, exactly zero means the plain completion.
  frames(1);
  const float coverage = ScreenFade::main()->coverage();
  if (GetParam().swaps) {
    EXPECT_GT(coverage, 0.f);
    // The swap falls about one second after the block lands: at 0.95 s the old stage is still
    // there, at 1.05 s it is gone. The fade has cleared again by about 2.1 s.
    seconds(0.95);
    EXPECT_TRUE(loaderStage->activeSelf());
    EXPECT_FALSE(nextStage->activeSelf());
    seconds(0.1);  // behind the cover: the loader's stage gives way
    EXPECT_FALSE(loaderStage->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(nextStage->activeSelf());
    seconds(1.05);
    EXPECT_NEAR(ScreenFade::main()->coverage(), 0.f, 1e-3f);
    // Ten more seconds go far past the three-second wait, so a completion started alongside the
    // swap would show here.
    seconds(10);
    EXPECT_FALSE(completed());
    EXPECT_TRUE(bed->getComponent<MeshRenderer>()->enabled());
  } else {
    EXPECT_FLOAT_EQ(coverage, 0.f);
    // The bed's own mesh is hidden only on the completing path; after a swap it is still drawn.
    EXPECT_FALSE(bed->getComponent<MeshRenderer>()->enabled());
    // The checks at 2.9 s and 3.1 s enclose the three-second wait.
    seconds(2.9);
    EXPECT_FALSE(completed());
    seconds(0.2);
    EXPECT_TRUE(completed());
    EXPECT_TRUE(loaderStage->activeSelf());
    EXPECT_FALSE(nextStage->activeSelf());
  }
}

// Levels 3 and 5 sit on either side of 4, so a range test in place of the two exact levels would
// fail.
const StageCase kStageCases[] = {{4, true},  {7, true},  {1, false},
                                 {3, false}, {5, false}, {20, false}};
// Each case is named after its level, for example "Level4", so no level may appear twice in the
// table: GoogleTest needs unique names.
INSTANTIATE_TEST_SUITE_P(Levels, LastBlock, ::testing::ValuesIn(kStageCases), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

// The lifter's forks take up a block or a log's whole bundle.
class ForksTest : public test::DetectorFixture {
 protected:
  // The forks stand away from the origin, so a load placed in world space instead of the forks'
  // space would miss the expected position.
  void SetUp() override {
    DetectorFixture::SetUp();
    forks = make("Forks");
    forks->transform().setPosition({2, 0.5f, 0});
    lifter = forks->addComponent<LifterDetector>();
    frames(1);
  }
  GameObject* forks;
  LifterDetector* lifter;
};

// The new tag "Untagged" is one the forks ignore, so a block already taken is not taken again. Its
// resting place is local: with the forks at (2, 0.5, 0) and not turned, (-1.35, 0, 1.74) is (0.65,
// 0.5, 1.74) in the world.
TEST_F(ForksTest, ABlockIsTakenUpAloneAsATriggerIntoItsPlaceOnTheForks) {
  GameObject* block = body("Block", "Block");
  make("Marker", block);
  block->transform().setPosition({5, 0, 5});
  lifter->onTriggerEnter(volume(block));
  EXPECT_EQ(block->tag, "Untagged");
  EXPECT_FALSE(block->transform().getChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(block->getComponent<BoxCollider>()->isTrigger);
  EXPECT_EQ(block->transform().parent(), &forks->transform());
  seconds(1.05);
  EXPECT_TRUE(test::Near(block->transform().localPosition(), {-1.35f, 0, 1.74f}));
  EXPECT_TRUE(test::Near(localEuler(block), {0, 0, 0}, 0.01f));
}

// The forks take the log's parent, not the log, so the other logs come along and the touched log
// keeps its place in the bundle. Only the touched log changes its tag, to "tree", which the forks
// no longer react to.
TEST_F(ForksTest, ALogBringsItsBundleAndIsRetaggedForTheSawmill) {
  GameObject* bundle = make("tree");
  GameObject* log = body("Log", "pickableTree", bundle);
  make("Marker", log);
  GameObject* other = body("Log2", "pickableTree", bundle);
  lifter->onTriggerEnter(volume(log));
  EXPECT_EQ(log->tag, "tree");
  EXPECT_EQ(other->tag, "pickableTree");
  EXPECT_FALSE(log->transform().getChild(0)->gameObject().activeSelf());
  EXPECT_EQ(bundle->transform().parent(), &forks->transform());
  EXPECT_EQ(log->transform().parent(), &bundle->transform());
  seconds(1.05);
  EXPECT_TRUE(
      test::Near(bundle->transform().localPosition(), {0.8995365f, -0.8517442f, -2.463837f}));
  EXPECT_TRUE(test::Near(localEuler(bundle), {-4.582f, 92.242f, -0.179f}, 0.01f));
}

// Tags are compared with case, so "block" and "Tree" are refused. A refused object keeps both its
// tag and its place at the top of the scene.
TEST_F(ForksTest, AnythingElseStaysWhereItIs) {
  for (const char* tag : {"tree", "block", "Tree", "Untagged"}) {
    GameObject* thing = body("Thing", tag);
    lifter->onTriggerEnter(volume(thing));
    EXPECT_EQ(thing->transform().parent(), nullptr) << tag;
    EXPECT_EQ(thing->tag, tag);
  }
}

// The loading area counts by exact name, the markers hide inside and show again outside.
class LoadingAreaTest : public test::DetectorFixture {
 protected:
  void SetUp() override {
    DetectorFixture::SetUp();
    area = make("Area")->addComponent<LoadingObjects>();
    area->objectName = "Crate";
    frames(1);
  }
  LoadingObjects* area;
};

// The count rises on entry and falls on exit only for the exact name, so a trailing space or an
// extra digit is enough to be left out. The area also remembers the last matching object that
// entered, and strangers passing through do not replace it.
TEST_F(LoadingAreaTest, CountsOnlyObjectsOfItsNameInAndOut) {
  GameObject* a = body("Crate", "Untagged");
  GameObject* marker = make("Marker", a);
  GameObject* bare = body("Crate", "Untagged");  // no marker to hide
  area->onTriggerEnter(volume(a));
  area->onTriggerEnter(volume(bare));
  EXPECT_EQ(area->no, 2);
  EXPECT_EQ(area->gameobject.get(), bare);
  EXPECT_FALSE(marker->activeSelf());
  for (const char* name : {"crate", "Crate ", "Crate2", "Block"}) {
    GameObject* other = body(name, "Untagged");
    area->onTriggerEnter(volume(other));
    area->onTriggerExit(volume(other));
    EXPECT_EQ(area->no, 2) << name;
  }
  EXPECT_EQ(area->gameobject.get(), bare);
  area->onTriggerExit(volume(a));
  EXPECT_EQ(area->no, 1);
  EXPECT_TRUE(marker->activeSelf());
}

// The loader reaching the point as the physics world reports it: a collision.
TEST_F(LoadingAreaTest, ThePickPointSaysWhetherTheLoaderReachedIt) {
  CreateFloor();
  CreateBox("Point", {0, 0.5f, 0}, false)->addComponent<PickObjects>();
  struct Case {
    const char* tag;
    const char* line;
  };
  for (const Case& c : {Case{"Loader", "Mission Done"}, Case{"Truck", "Mission Failed"}}) {
    // The history is emptied for each box, so the size check below sees this box's lines alone.
    // One line in all means that the point neither gives both verdicts nor repeats itself while
    // the box rests on it.
    Log::clearHistory();
    GameObject* box = CreateBox(c.tag, {0, 3, 0});
    box->tag = c.tag;
    seconds(1.5);
    EXPECT_EQ(lines(c.line), 1) << c.tag;
    EXPECT_EQ(Log::history().size(), 1u) << c.tag;
    // The box is removed and a frame run before the next one drops onto the same point.
    GameObject::destroy(box);
    frames(1);
  }
}

}  // namespace
}  // namespace od
