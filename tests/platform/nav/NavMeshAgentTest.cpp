/*
 * Walks agents over ground baked from box colliders and checks, frame by frame, where they stand
 * and what they report. A test builds its ground, places an agent and gives it a destination; the
 * path is worked out only when the next frame runs, so status and remaining distance are read
 * after at least one frame. The conditions passed to runUntil do double duty: they record extremes
 * such as the widest detour on every check and also decide when the walk is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/NavFixture.h"

namespace od::test {
namespace {

class NavMeshAgentTest : public NavFixture {
 protected:
  // The agent at (-5, 0, 0) and a 0.5 x 8 wall between it and (5, 0, 0).
  NavMeshAgent* walledIn() {
    floor();
    wall("Wall", 0, 0, 0.5f, 8);
    return agent("Agent", {-5, 0, 0});
  }
  // How far a point stands from that wall's footprint.
  static float clearance(glm::vec3 p) {
    // The wall's half sizes are 0.25 and 4, and a point over the footprint gives 0. For (1.25, 0,
    // 5) both dx and dz are 1, so the clearance is about 1.41.
    const float dx = std::max(0.f, std::abs(p.x) - 0.25f);
    const float dz = std::max(0.f, std::abs(p.z) - 4.f);
    return std::sqrt(dx * dx + dz * dz);
  }
};

TEST_F(NavMeshAgentTest, WalksAroundAWallAndArrives) {
  NavMeshAgent* a = walledIn();
  ASSERT_TRUE(a->setDestination({5, 0, 0}));
  // setDestination only files the request. Status and corners belong to this destination once a
  // frame has cleared pathPending.
  EXPECT_TRUE(a->pathPending);
  frames(1);
  EXPECT_FALSE(a->pathPending);
  EXPECT_EQ(a->status(), NavPathStatus::Complete);
  EXPECT_EQ(a->pathStatus, "Complete");
  EXPECT_GE(a->pathCorners, 2);  // round the wall's end, then the destination
  bool faced = false;
  float widest = 0.f;
  // Starts far above any real clearance so that the first frame's value replaces it.
  float nearest = 1e9f;
  bool arrived = runUntil([&] {
    glm::vec3 p = at(a);
    nearest = std::min(nearest, clearance(p));
    EXPECT_NEAR(p.y, 0.f, 2e-3f);  // feet on the floor
    widest = std::max(widest, std::abs(p.z));
    glm::vec3 v = a->velocity();
    // Facing is judged only at a fair speed: a velocity near zero has no useful direction, and
    // normalizing a zero vector gives NaN. One frame within about 18 degrees of the walking
    // direction (a dot product above 0.95) is enough to set the flag for good.
    if (glm::length(v) > 2.f)
      faced = faced ||
              glm::dot(a->transform().forward(), glm::normalize(glm::vec3(v.x, 0, v.z))) > 0.95f;
    return a->hasArrived;
  });
  ASSERT_TRUE(arrived);
  EXPECT_GT(widest, 4.f);                 // it went round the end, not through
  EXPECT_GT(nearest, a->radius - 0.01f);  // the wall kept at the walker's radius
  EXPECT_TRUE(faced);                     // it turned to face the way it walked
  EXPECT_LT(flat(at(a), {5, 0, 0}), 0.1f);
  EXPECT_LT(a->remainingDistance, 0.1f);
  EXPECT_TRUE(a->hasDestination());
  // Arrived, it stays put.
  glm::vec3 there = at(a);
  seconds(1);
  EXPECT_LT(glm::distance(at(a), there), 1e-3f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceFallsAlongThePath) {
  NavMeshAgent* a = walledIn();
  // Asking the mesh directly for the same two ends gives a length to hold the agent's own figure
  // against. The tolerance below leaves room for what it walks in the first frame.
  const float length = nav().findPath({-5, 0, 0}, {5, 0, 0}).length();
  a->setDestination({5, 0, 0});
  frames(1);
  EXPECT_NEAR(a->remainingDistance, length, 0.3f);
  float last = a->remainingDistance;
  int falls = 0;
  runUntil([&] {
    // The distance may wobble upward by a hundredth between frames, but no more; a larger rise
    // would mean the agent lost ground along its path.
    EXPECT_LE(a->remainingDistance, last + 0.01f);
    if (a->remainingDistance < last - 1e-4f) ++falls;
    last = a->remainingDistance;
    return a->hasArrived;
  });
  EXPECT_GT(falls, 60);  // it fell frame after frame, not in one jump
}

TEST_F(NavMeshAgentTest, StopsShortByTheStoppingDistance) {
  for (float stop : {0.f, 1.f, 2.5f}) {
    SCOPED_TRACE(stop);
    // Every stopping distance gets a new scene, so the agent and floor of the last round play no
    // part. The fixture's pointer has to follow, or it would still name the earlier scene.
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Stop"));
    floor();
    NavMeshAgent* a = agent("Agent", {-5, 0, 0});
    a->stoppingDistance = stop;
    a->setDestination({5, 0, 0});
    float lastSpeed = 0.f;
    ASSERT_TRUE(runUntil([&] {
      // Returning before the speed is read keeps lastSpeed at the value from the last check before
      // arrival, which is what the braking check needs.
      if (a->hasArrived) return true;
      lastSpeed = glm::length(a->velocity());
      return false;
    }));
    EXPECT_LT(lastSpeed, 0.75f);  // it braked to a halt rather than stopping dead from full speed
    seconds(1);                   // and it does not drift on
    // The remaining distance is measured to the destination itself, not to the stopping point.
    // With a stop of 2.5 the agent halts near x = 2.5 and still reports about 2.5 to go.
    EXPECT_NEAR(flat(at(a), {5, 0, 0}), stop, 0.1f);
    EXPECT_NEAR(a->remainingDistance, stop, 0.1f);
  }
}

TEST_F(NavMeshAgentTest, StopHoldsItAndResumeGoesOn) {
  NavMeshAgent* a = walledIn();
  a->setDestination({5, 0, 0});
  seconds(1);
  a->stop();
  // The stop gets one frame to take effect before the resting position is noted.
  frames(1);
  glm::vec3 held = at(a);
  seconds(1);
  EXPECT_LT(glm::distance(at(a), held), 1e-3f);
  EXPECT_EQ(glm::length(a->velocity()), 0.f);
  EXPECT_TRUE(a->isStopped);
  EXPECT_FALSE(a->hasArrived);
  // Stopping keeps the destination, which is why resume below needs no new setDestination to
  // finish the walk.
  EXPECT_TRUE(a->hasDestination());
  a->resume();
  EXPECT_TRUE(runUntil([&] { return a->hasArrived; }));
  EXPECT_LT(flat(at(a), {5, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, UnreachableAndOffMeshDestinationsAreReportedOnce) {
  floor();
  // The walls overlap at the corners and leave a closed square from 8.25 to 11.75 on both axes,
  // with the destination (10, 10) at its middle.
  wall("N", 10, 12, 4.5f, 0.5f);
  wall("S", 10, 8, 4.5f, 0.5f);
  wall("E", 12, 10, 0.5f, 4.5f);
  wall("W", 8, 10, 0.5f, 4.5f);
  NavMeshAgent* a = agent("Agent", {0, 0, 0});
  auto lines = [](const char* part) {
    // Counts over the whole log history, so the expected numbers add up through the test: the
    // second "cannot be reached" line makes 2, not 1.
    return std::count_if(Log::history().begin(), Log::history().end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  // Inside the pen: it goes as near as it can and stops there.
  a->setDestination({10, 0, 10});
  frames(1);
  EXPECT_EQ(a->status(), NavPathStatus::Partial);
  EXPECT_EQ(a->pathStatus, "Partial");
  for (int i = 0; i < 30; ++i) {  // asked again and again, as a follower would
    a->setDestination({10, 0.f, 10 + 0.01f * static_cast<float>(i)});
    frames(1);
  }
  // The fragment stops after the first decimal of z and so matches 10.00 to 10.09, while the
  // requests drift as far as 10.29. The next check counts the complaint for any coordinates.
  EXPECT_EQ(lines("NavMeshAgent /Agent: destination (10.00, 0.00, 10.0"), 1);
  EXPECT_EQ(lines("cannot be reached"), 1);
  seconds(8);
  // Halting at the end of a partial path does not count as arriving.
  EXPECT_FALSE(a->hasArrived);
  EXPECT_LT(flat(at(a), {10, 0, 10}), 3.5f);  // beside the pen
  EXPECT_GT(flat(at(a), {10, 0, 10}), 1.5f);  // and not in it

  // Off the mesh: no path at all, it stays where it is.
  glm::vec3 before = at(a);
  a->setDestination({60, 0, 0});
  seconds(1);
  EXPECT_EQ(a->status(), NavPathStatus::Invalid);
  EXPECT_EQ(lines("destination (60.00, 0.00, 0.00) is off the navigation mesh"), 1);
  EXPECT_LT(glm::distance(at(a), before), 0.5f);  // it only slows to a halt

  // Reachable again: the next unreachable one is a new line.
  a->setDestination({0, 0, 0});
  // The reachable request needs a frame of its own, because the path is worked out there; without
  // it the next setDestination would replace it before it ever became Complete.
  frames(1);
  EXPECT_EQ(a->status(), NavPathStatus::Complete);
  a->setDestination({10, 0, 10});
  frames(1);
  EXPECT_EQ(lines("cannot be reached"), 2);
}

TEST_F(NavMeshAgentTest, NoMeshOrAnAgentOffItIsInvalid) {
  NavMeshAgent* lost = agent("Lost", {0, 0, 0});  // nothing to stand on
  lost->setDestination({3, 0, 0});
  frames(2);
  EXPECT_EQ(lost->status(), NavPathStatus::Invalid);
  EXPECT_TRUE(Log::seen("NavMeshAgent /Lost: no navigation mesh in scene \"Test\""));

  floor();
  // The first agent already looked for a mesh when there was no ground, so the new floor is baked
  // explicitly before the second one asks.
  nav().rebake();
  NavMeshAgent* away = agent("Away", {50, 0, 0});
  away->setDestination({3, 0, 0});
  frames(2);
  EXPECT_FALSE(away->isOnNavMesh());
  EXPECT_EQ(away->status(), NavPathStatus::Invalid);
  EXPECT_TRUE(
      Log::seen("NavMeshAgent /Away: is not on the navigation mesh at (50.00, 0.00, 0.00)"));
  // Compared exactly: an agent that is off the mesh is left where it was put and not pulled to the
  // nearest ground.
  EXPECT_EQ(at(away), glm::vec3(50, 0, 0));
}

TEST_F(NavMeshAgentTest, TwoAgentsCrossingKeepApart) {
  floor();
  NavMeshAgent* a = agent("A", {-6, 0, 0});
  // The small offset in z keeps the two from meeting on exactly the same line, where nothing would
  // favour one side for passing.
  NavMeshAgent* b = agent("B", {6, 0, 0.05f});
  a->setDestination({6, 0, 0});
  b->setDestination({-6, 0, 0});
  float closest = 1e9f;
  bool done = runUntil([&] {
    closest = std::min(closest, flat(at(a), at(b)));
    return a->hasArrived && b->hasArrived;
  });
  EXPECT_TRUE(done);
  // A tenth of overlap is tolerated. For two radii of 0.3 the centres may come as near as 0.54.
  EXPECT_GE(closest, 0.9f * (a->radius + b->radius));
  EXPECT_LT(flat(at(a), {6, 0, 0}), 0.2f);
  EXPECT_LT(flat(at(b), {-6, 0, 0}), 0.2f);
}

TEST_F(NavMeshAgentTest, AgentsOnTheSameFramesWalkTheSameWay) {
  auto run = [this] {
    // The old engine is destroyed first. Assigning the new one directly would build it while the
    // old one still existed.
    engine.reset();
    engine = std::make_unique<Engine>();
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Again"));
    floor();
    wall("Wall", 0, 0, 0.5f, 8);
    NavMeshAgent* a = agent("A", {-6, 0, 1});
    NavMeshAgent* b = agent("B", {6, 0, -1});
    a->setDestination({6, 0, -1});
    b->setDestination({-6, 0, 1});
    seconds(2.5);
    return std::make_pair(at(a), at(b));
  };
  auto first = run();
  auto second = run();
  // No tolerance here: the same setup stepped through the same frames must give equal coordinates,
  // avoidance between the two agents included.
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

TEST_F(NavMeshAgentTest, HeldByTimeScaleZeroAndByDisabling) {
  floor();
  NavMeshAgent* a = agent("Agent", {-5, 0, 0});
  a->setDestination({5, 0, 0});
  seconds(0.5);
  engine->time().setTimeScale(0.f);
  glm::vec3 paused = at(a);
  seconds(1);
  EXPECT_EQ(at(a), paused);
  engine->time().setTimeScale(1.f);
  a->setEnabled(false);
  // Disabling drops the destination and a disabled agent refuses a new one, so it has to be set
  // again after enabling.
  EXPECT_FALSE(a->hasDestination());
  EXPECT_FALSE(a->setDestination({5, 0, 0}));
  seconds(1);
  // The position still equals the one from the pause because no frame ran between restoring the
  // time scale and disabling the agent.
  EXPECT_EQ(at(a), paused);
  a->setEnabled(true);
  a->setDestination({5, 0, 0});
  EXPECT_TRUE(runUntil([&] { return a->hasArrived; }));
}

TEST_F(NavMeshAgentTest, MovedByHandItWalksOnFromThere) {
  NavMeshAgent* a = walledIn();
  a->setDestination({5, 0, 0});
  seconds(0.5);
  a->transform().setPosition({3, 0, 2});  // placed by a cutscene, say
  frames(1);
  EXPECT_LT(flat(at(a), {3, 0, 2}), 0.1f);
  // From (3, 0, 2) the straight way to (5, 0, 0) is about 2.83, so a value below 3 shows that the
  // path was worked out afresh from the new position.
  EXPECT_LT(a->remainingDistance, 3.f);  // the short way from there, not round the wall
  EXPECT_TRUE(runUntil([&] { return a->hasArrived; }, 3.0));
}

TEST_F(NavMeshAgentTest, RebakeAroundANewWallReroutesAWalkingAgent) {
  floor();
  NavMeshAgent* a = agent("Agent", {-5, 0, 0});
  a->setDestination({5, 0, 0});
  seconds(0.5);
  const float before = a->remainingDistance;
  wall("Wall", 0, 0, 0.5f, 8);
  // The agent is in mid-walk and gets no new setDestination; the rebake alone has to make it
  // replace its path by the next frame.
  nav().rebake();
  frames(1);
  EXPECT_GT(a->remainingDistance, before + 1.f);
  float widest = 0.f;
  EXPECT_TRUE(runUntil([&] {
    widest = std::max(widest, std::abs(at(a).z));
    EXPECT_GT(clearance(at(a)), a->radius - 0.01f);
    return a->hasArrived;
  }));
  EXPECT_GT(widest, 4.f);
}

TEST_F(NavMeshAgentTest, FollowsTheGroundUpAStep) {
  floor();
  // The box is centred at 0.125 and 0.25 high, so its top lies at 0.25 and it covers x and z from
  // -2 to 2.
  box("Step", {0, 0.125f, 0}, {4, 0.25f, 4});
  NavMeshAgent* a = agent("Agent", {-5, 0, 0});
  a->setDestination({5, 0, 0});
  float highest = 0.f;
  ASSERT_TRUE(runUntil([&] {
    // Height is checked only half a unit or more inside the step's edges, leaving out the stretch
    // where the agent climbs or descends.
    if (std::abs(at(a).x) < 1.5f) {
      EXPECT_NEAR(at(a).y, 0.25f, 2e-3f);
    }
    highest = std::max(highest, at(a).y);
    return a->hasArrived;
  }));
  EXPECT_NEAR(highest, 0.25f, 2e-3f);
  EXPECT_NEAR(at(a).y, 0.f, 2e-3f);
}

}  // namespace
}  // namespace od::test
