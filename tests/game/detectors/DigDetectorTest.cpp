#include "game/detectors/NEWDIGING.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DetectorFixture.h"

namespace od {
namespace {

// An excavator bucket carrying the dig detector (its load child 0 and its dust child 1 both
// hidden), three dig areas and the dump place with its heap, switched off until the first fill.
class DigDetectorTest : public test::DetectorFixture {
 protected:
  void SetUp() override {
    DetectorFixture::SetUp();
    bucket = make("Bucket");
    load = make("Load", bucket);
    dust = make("Dust", bucket);
    load->setActive(false);
    dust->setActive(false);
    dig = bucket->addComponent<NEWDIGING>();
    for (int i = 0; i < 3; ++i) areas.push_back(body("DigArea" + std::to_string(i), "DigArea"));
    place = body("GravelPlace", "GravelPlace");
    heap = make("Heap", place);
    heap->transform().setLocalScale(glm::vec3(0.1f));
    place->setActive(false);
    dig->GravelPlace = place;
    frames(1);
    Log::clearHistory();
  }
  void fill(int area) { dig->onTriggerEnter(volume(areas[static_cast<std::size_t>(area)])); }
  void dump() { dig->onTriggerEnter(volume(place)); }
  // One fill and dump, each tween given time to land.
  void cycle(int area) {
    fill(area);
    seconds(1.1);
    dump();
    seconds(2.1);
  }

  GameObject *bucket, *load, *dust, *place, *heap;
  std::vector<GameObject*> areas;
  NEWDIGING* dig;
};

TEST_F(DigDetectorTest, OutsideLevelThreeNoBodyChangesAnythingAndNothingIsLogged) {
  for (int other : {1, 2, 4, 20}) {
    SCOPED_TRACE(other);
    level(other);
    fill(0);
    dump();
    frames(2);
    EXPECT_FALSE(load->activeSelf());
    EXPECT_FALSE(dig->count);
    EXPECT_FALSE(place->activeSelf());
    EXPECT_FALSE(areas[0]->destroyPending());
    EXPECT_TRUE(Log::history().empty());
  }
}

TEST_F(DigDetectorTest, AFillShowsTheLoadTiltsTheBucketUsesTheAreaUpAndOpensTheDumpPlace) {
  level(3);
  fill(0);
  EXPECT_EQ(lines("3"), 2);  // once for any body, once more for the fill
  EXPECT_TRUE(load->activeSelf());
  EXPECT_TRUE(dig->count);
  EXPECT_TRUE(place->activeSelf());
  EXPECT_TRUE(areas[0]->destroyPending());
  EXPECT_FALSE(dust->activeSelf());
  seconds(0.15);
  EXPECT_TRUE(dust->activeSelf());  // 0.1 s after the fill
  seconds(1.0);
  EXPECT_TRUE(test::Near(localEuler(bucket), {0, 0, 61}));
  seconds(4.0);
  EXPECT_FALSE(dust->activeSelf());  // five seconds after it came on
}

TEST_F(DigDetectorTest, TheThirdDumpCompletesTheLevelThreeSecondsLaterAtTheThirdHeapStage) {
  level(3);
  const glm::vec3 stages[] = {{0.4145193f, 0.3645319f, 0.2768267f},
                              {0.5502901f, 0.5738575f, 0.459849f},
                              {0.6961347f, 0.6966668f, 0.5982989f}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    fill(i);
    seconds(1.1);
    dump();
    EXPECT_FALSE(load->activeSelf());
    EXPECT_FALSE(dig->count);
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_EQ(dig->digCount(), i + 1);
    seconds(1.05);
    EXPECT_TRUE(test::Near(localEuler(bucket), {0, 0, 0}));  // the later tween prevails
    seconds(1.0);
    EXPECT_TRUE(test::Near(heap->transform().localScale(), stages[i]));
  }
  for (const char* line : {"dig11", "dig22", "dig33"}) EXPECT_EQ(lines(line), 1) << line;
  seconds(0.8);  // 2.85 s after the third dump
  EXPECT_FALSE(completed());
  seconds(0.25);
  EXPECT_TRUE(completed());
}

TEST_F(DigDetectorTest, AVolumeEnteredInTheWrongStateChangesNothingAndTheAreaCanBeDugLater) {
  level(3);
  dump();  // empty bucket at the dump place
  place->setActive(true);
  dump();
  EXPECT_EQ(dig->digCount(), 0);
  EXPECT_FALSE(dust->activeSelf());
  fill(0);
  fill(1);  // full already: the second area stays
  frames(1);
  EXPECT_FALSE(areas[1]->destroyPending());
  seconds(1.1);
  dump();
  seconds(2.1);
  fill(1);
  EXPECT_TRUE(dig->count);
  EXPECT_TRUE(areas[1]->destroyPending());
}

TEST_F(DigDetectorTest, LaterDumpsGrowTheHeapToTheFifthStageThenLeaveItAndTheBucketTilted) {
  level(3);
  struct Dump {
    glm::vec3 heap;
    const char* line;
  };
  const Dump later[] = {{{0.5265212f, 0.5117211f, 0.4404834f}, "dig44"},
                        {{0.748591f, 0.602946f, 0.5857002f}, "complete1"}};
  for (int i = 0; i < 3; ++i) {
    areas.push_back(body("Extra" + std::to_string(i), "DigArea"));
  }
  for (int i = 0; i < 3; ++i) cycle(i);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(later[i].line);
    cycle(3 + i);
    EXPECT_TRUE(test::Near(heap->transform().localScale(), later[i].heap));
    EXPECT_EQ(lines(later[i].line), 1);
    EXPECT_TRUE(test::Near(localEuler(bucket), {0, 0, 0}));
  }
  const std::size_t logged = Log::history().size();
  cycle(5);  // the sixth
  EXPECT_EQ(dig->digCount(), 5);
  EXPECT_TRUE(test::Near(heap->transform().localScale(), later[1].heap));
  EXPECT_TRUE(test::Near(localEuler(bucket), {0, 0, -61}));
  EXPECT_EQ(Log::history().size(), logged + 3);  // the level twice for the fill, once for the dump
  EXPECT_EQ(lines("Level Complete"), 1);
}

}  // namespace
}  // namespace od
