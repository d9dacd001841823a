/*
 * Sends a follower round a square of four waypoints and compares what it reports with distances
 * worked out by hand. SetUp builds the route and connects both events to the fixture, so a test
 * only starts the move, lets game time pass and reads the recorded indexes, the completions and
 * the position. At 5 units a second one side of 10 takes two seconds, which is where the durations
 * come from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/PathFollower.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A square route of side 10: (0,0,0) (10,0,0) (10,0,10) (0,0,10), and a follower at the origin
// that writes down every waypoint index it reports.
class PathFollowerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    const glm::vec3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    GameObject* route = make("Route");
    int i = 0;
    for (glm::vec3 c : corners) {
      GameObject* w = make("W" + std::to_string(i++), route);
      w->transform().setPosition(c);
      waypoints.push_back(w);
    }
    GameObject* car = make("Car");
    mover = car->addComponent<PathFollower>();
    for (GameObject* w : waypoints) mover->waypoints.push_back(w);
    mover->speed = 5.f;
    // Reads reachedIndex from inside the event, so the follower must have updated it before it
    // calls its listeners.
    mover->onWaypointReached.addListener([this] { reached.push_back(mover->reachedIndex); });
    mover->onPathComplete.addListener([this] { ++completions; });
    frames(1);  // started
  }
  glm::vec3 at() const { return mover->transform().position(); }

  std::vector<GameObject*> waypoints;
  PathFollower* mover = nullptr;
  std::vector<int> reached;
  int completions = 0;
};

TEST_F(PathFollowerTest, StartsAtTheGivenWaypointAndStopsAtTheEnd) {
  mover->transform().setPosition({10, 0, 0});  // standing on waypoint 1
  mover->startMovingFrom(2);
  EXPECT_TRUE(mover->moving);
  EXPECT_EQ(mover->targetIndex, 2);
  seconds(1);  // 5 of the 10 units to waypoint 2
  EXPECT_NEAR(at().z, 5.f, 1e-3f);
  EXPECT_TRUE(reached.empty());
  seconds(4);  // 20 units: waypoint 2, then 3 at the end
  EXPECT_EQ(reached, (std::vector<int>{2, 3}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(mover->moving);
  EXPECT_EQ(mover->reachedIndex, 3);
  EXPECT_LT(glm::distance(at(), glm::vec3(0, 0, 10)), 1e-3f);
  seconds(1);
  // Another second adds nothing: the last waypoint is reported once and not again in every frame
  // spent standing on it.
  EXPECT_EQ(reached.size(), 2u);
}

TEST_F(PathFollowerTest, LoopingGoesRoundAgainWithoutEverCompleting) {
  mover->loop = true;
  mover->startMovingFrom(1);
  // Waypoints 1, 2, 3 and 0 come at 10, 20, 30 and 40 units, then 1 and 2 at 50 and 60. The extra
  // tenth of a second keeps the end of the run from falling exactly on a waypoint.
  seconds(12.1);  // 60.5 units: 1, 2, 3, 0 then 1, 2 again
  EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(mover->moving);
  EXPECT_EQ(mover->targetIndex, 3);
}

TEST_F(PathFollowerTest, CornersDoNotCostDistance) {
  mover->startMoving();  // startIndex 0: it stands on it already
  seconds(3);            // 15 units: round the first corner and half way up the side
  EXPECT_EQ(reached, (std::vector<int>{0, 1}));
  EXPECT_NEAR(at().x, 10.f, 1e-3f);
  // A frame's step is 5/60, about 0.083. Losing one to the waypoint it starts on, or a noticeable
  // part of one at the corner, would leave z short of 5 by more than the tolerance.
  EXPECT_NEAR(at().z, 5.f, 1e-3f);
  // It faces the way it goes: +z now.
  EXPECT_GT(glm::dot(mover->transform().forward(), glm::vec3(0, 0, 1)), 0.99f);
}

TEST_F(PathFollowerTest, StopHoldsItAndStartSetsOffFromStartIndex) {
  mover->startMovingFrom(1);
  seconds(1);
  mover->stopMoving();
  glm::vec3 held = at();
  seconds(3);
  EXPECT_EQ(at(), held);
  EXPECT_TRUE(reached.empty());
  EXPECT_EQ(mover->targetIndex, -1);
  // It heads for waypoint 1 and not 0, since the index given to startMovingFrom stays the start
  // for a later plain startMoving. It was held halfway, so the 5 units left take one second.
  mover->startMoving();
  seconds(1.1);
  EXPECT_EQ(reached, (std::vector<int>{1}));
}

TEST_F(PathFollowerTest, AnEventMayStopItAtTheWaypoint) {
  // Runs in addition to the recording listener from SetUp. Stopping inside the event must also end
  // the rest of that frame's step, or the follower would overshoot the corner.
  mover->onWaypointReached.addListener([this] {
    if (mover->reachedIndex == 2) mover->stopMoving();
  });
  mover->startMovingFrom(1);
  seconds(10);
  EXPECT_EQ(reached, (std::vector<int>{1, 2}));
  EXPECT_LT(glm::distance(at(), glm::vec3(10, 0, 10)), 1e-3f);
  EXPECT_EQ(completions, 0);
}

TEST_F(PathFollowerTest, BadIndexesAndEmptiedWaypointsAreSafe) {
  // The valid indexes are 0 to 3, so 4 is the first one past the end.
  for (int bad : {-1, 4, 7}) {
    mover->startMovingFrom(bad);
    EXPECT_FALSE(mover->moving);
  }
  EXPECT_TRUE(Log::seen("PathFollower /Car: no waypoint 7 (the route has 4)"));
  // The emptied entry keeps its place in the list, so the last waypoint is still number 3.
  GameObject::destroy(waypoints[2]);
  frames(1);
  mover->startMovingFrom(1);
  // 10 units to waypoint 1 and about 14.14 diagonally to waypoint 3 make 24.14, just within the 25
  // that five seconds allow.
  seconds(5);  // 1, then straight on to 3
  EXPECT_EQ(reached, (std::vector<int>{1, 3}));
  EXPECT_EQ(completions, 1);
}

TEST_F(PathFollowerTest, TimeScaleZeroHoldsIt) {
  mover->startMovingFrom(1);
  engine->time().setTimeScale(0.f);
  seconds(2);
  EXPECT_EQ(at(), glm::vec3(0.f));
  // Paused time does not end the move; the follower still counts as moving.
  EXPECT_TRUE(mover->moving);
}

}  // namespace
}  // namespace od::test
