/*
 * Bakes colliders into a navigation mesh and checks the paths and nearest points it returns. The
 * first query bakes whatever stands in the scene at that moment, so a test sets up its ground
 * before asking; ground changed afterwards counts only after a rebake. Most answers are judged by
 * their corners: two mean a straight walk, more mean that something had to be walked around.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/NavFixture.h"

namespace od::test {
namespace {

class NavWorldTest : public NavFixture {};

TEST_F(NavWorldTest, OpenFloorGivesAStraightPath) {
  floor();
  NavPath path = nav().findPath({-5, 0, 0}, {5, 0, 3});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.length(), glm::distance(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 3)), 0.05f);
  // Points are on the floor's top.
  EXPECT_NEAR(path.corners.front().y, 0.f, 1e-3f);
  EXPECT_GT(nav().tileCount(), 1);  // 40 units take several 19.2-unit tiles
  // The path query baked the mesh, and asking for the tile count did not bake it a second time.
  EXPECT_EQ(nav().bakes(), 1u);
}

TEST_F(NavWorldTest, AWallInTheWayBendsThePathAroundItsEnd) {
  floor();
  wall("Wall", 0, 0, 0.5f, 8);
  NavPath path = nav().findPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_GT(path.corners.size(), 2u);
  // Round an end at |z| >= 4 plus the walker's radius: at least twice the hypotenuse to it.
  EXPECT_GT(path.length(), 2.f * std::sqrt(25.f + 4.3f * 4.3f) - 0.1f);
  // Corners level with the wall, within its half thickness of 0.25 plus a walker's radius of 0.3,
  // must lie beyond its end at 4 by nearly that radius. A corner nearer than 4.29 would let the
  // walker scrape the wall.
  for (const glm::vec3& c : path.corners)
    if (std::abs(c.x) < 0.25f + 0.3f) {
      EXPECT_GE(std::abs(c.z), 4.f + 0.29f) << c.x << " " << c.z;
    }
}

TEST_F(NavWorldTest, ATurnedWallIsBakedAsItStands) {
  floor();
  GameObject* w = wall("Wall", 0, 0, 0.5f, 8);
  // Turned before the first query, so the bake sees it this way. It now covers x from -4 to 4 and
  // only 0.25 either side of z = 0, which leaves the line z = 1 free and blocks the walk along z
  // below.
  w->transform().setEulerAngles({0, 90, 0});  // now it lies along x, out of the way
  NavPath path = nav().findPath({-5, 0, 1}, {5, 0, 1});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_FALSE(nav().findPath({0, 0, -5}, {0, 0, 5}).corners.size() == 2u);
}

TEST_F(NavWorldTest, UnreachableAndOffMeshDestinationsAreTold) {
  floor();
  // A closed pen of walls around (10, 10).
  wall("N", 10, 12, 4.5f, 0.5f);
  wall("S", 10, 8, 4.5f, 0.5f);
  wall("E", 12, 10, 0.5f, 4.5f);
  wall("W", 8, 10, 0.5f, 4.5f);
  NavPath into = nav().findPath({0, 0, 0}, {10, 0, 10});
  // Partial still carries corners that lead as near as possible, while Invalid below means that no
  // usable ground was found at the destination.
  EXPECT_EQ(into.status, NavPathStatus::Partial);
  ASSERT_FALSE(into.corners.empty());
  EXPECT_GT(flat(into.corners.back(), {10, 0, 10}), 1.5f);  // it ends outside the pen
  EXPECT_EQ(nav().findPath({0, 0, 0}, {60, 0, 0}).status, NavPathStatus::Invalid);
  EXPECT_EQ(nav().findPath({0, 0, 0}, {0, 9, 0}).status, NavPathStatus::Invalid);  // high above
  glm::vec3 snapped;
  // Height counts in the search as well: half a unit above the floor snaps down to it, whereas the
  // point 9 units up found nothing.
  EXPECT_TRUE(nav().samplePosition({3, 0.5f, 3}, snapped));
  EXPECT_NEAR(snapped.y, 0.f, 1e-3f);
  EXPECT_FALSE(nav().samplePosition({60, 0, 0}, snapped));
}

TEST_F(NavWorldTest, RebakeAfterAWallGoesUpChangesThePath) {
  floor();
  const float before = nav().findPath({-5, 0, 0}, {5, 0, 0}).length();
  wall("Wall", 0, 0, 0.5f, 8);
  nav().rebake();
  NavPath after = nav().findPath({-5, 0, 0}, {5, 0, 0});
  // One bake came from the first query and one from the explicit rebake; the query after it reused
  // the mesh.
  EXPECT_EQ(nav().bakes(), 2u);
  EXPECT_NEAR(before, 10.f, 0.05f);
  EXPECT_GT(after.length(), before + 2.f);
  EXPECT_GT(after.corners.size(), 2u);
}

TEST_F(NavWorldTest, ASceneChangeDropsTheMesh) {
  emptyScenes({"Empty"});
  floor();
  ASSERT_TRUE(nav().hasMesh());
  engine->scenes().loadScene("Empty");
  frames(1);
  EXPECT_FALSE(nav().hasMesh());
  // The query finds no ground to bake in the new scene either, so the old floor cannot answer for
  // it.
  EXPECT_EQ(nav().findPath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
}

TEST_F(NavWorldTest, BadSettingsAreOneLineAndNoMesh) {
  floor();
  NavSettings s;
  // A cell size of zero gives no grid to bake on, so the settings are turned down as a whole.
  s.cellSize = 0.f;
  nav().setSettings(s);
  EXPECT_FALSE(nav().hasMesh());
  EXPECT_TRUE(Log::seen("not baked: the navigation settings are out of range"));
  // Valid settings are enough to recover: the same floor is baked again without reloading the
  // scene.
  nav().setSettings(NavSettings{});
  EXPECT_TRUE(nav().hasMesh());
}

// Which colliders count as ground and walls, seen through the path across a 0.5 x 8 wall.
TEST_F(NavWorldTest, OnlyStaticSolidCollidersAreBaked) {
  struct Case {
    const char* name;
    bool baked;
    // A plain function pointer, so the lambdas below can capture nothing and work only on the wall
    // and settings handed to them.
    void (*dress)(GameObject&, NavSettings&);
  };
  const Case cases[] = {
      {"plain", true, [](GameObject&, NavSettings&) {}},
      {"trigger", false,
       [](GameObject& g, NavSettings&) { g.getComponent<BoxCollider>()->isTrigger = true; }},
      {"disabled", false,
       [](GameObject& g, NavSettings&) { g.getComponent<BoxCollider>()->setEnabled(false); }},
      {"inactive", false, [](GameObject& g, NavSettings&) { g.setActive(false); }},
      {"dynamic body", false,
       [](GameObject& g, NavSettings&) { g.addComponent<Rigidbody>()->useGravity = false; }},
      {"kinematic body", true,
       [](GameObject& g, NavSettings&) { g.addComponent<Rigidbody>()->isKinematic = true; }},
      {"kinematic left out", false,
       [](GameObject& g, NavSettings& s) {
         // The same kinematic wall counts as an obstacle under the default settings in the case
         // above; only the flag on the next line leaves it out.
         g.addComponent<Rigidbody>()->isKinematic = true;
         s.bakeKinematic = false;
       }},
      {"other layer", false,
       [](GameObject& g, NavSettings& s) {
         g.setLayer(9);
         // Clears bit 9 and leaves the other bits set, so only the wall's new layer is left out
         // and the floor is still baked.
         s.layerMask = ~(1 << 9);
       }},
      {"carries an agent", false,
       [](GameObject& g, NavSettings&) { g.addComponent<NavMeshAgent>(); }},
      {"rides a path", false, [](GameObject& g, NavSettings&) { g.addComponent<PathFollower>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>(c.name));
    floor();
    GameObject* w = wall("Wall", 0, 0, 0.5f, 8);
    NavSettings s;
    c.dress(*w, s);
    // Comes after the wall has been dressed, so that the bake sees the changed wall and the case's
    // own settings together.
    nav().setSettings(s);
    // More than two corners means that the path bent round the wall, so the wall was baked.
    EXPECT_EQ(nav().findPath({-5, 0, 0}, {5, 0, 0}).corners.size() > 2u, c.baked);
  }
}

TEST_F(NavWorldTest, CharacterCapsulesAndSpheresBakeAsTheyShould) {
  floor();
  GameObject* walker = make("Walker");
  walker->transform().setPosition({0, 0, 0});
  // The capsule stands right on the line from (-5, 0, 0) to (5, 0, 0), and the path must still run
  // straight through it.
  walker->addComponent<CharacterController>()->radius = 2.f;  // never an obstacle
  GameObject* ball = make("Ball");
  // With a radius of 2 the ball reaches from z = 4 to 8. It blocks the walk along z = 6 and stays
  // well clear of the one along z = 0.
  ball->transform().setPosition({0, 0.5f, 6});
  ball->addComponent<SphereCollider>()->radius = 2.f;
  EXPECT_EQ(nav().findPath({-5, 0, 0}, {5, 0, 0}).corners.size(), 2u);
  EXPECT_GT(nav().findPath({-5, 0, 6}, {5, 0, 6}).corners.size(), 2u);
}

TEST_F(NavWorldTest, AStepUpIsWalkedAndATallLedgeIsNot) {
  floor();
  box("Step", {0, 0.125f, 0}, {4, 0.25f, 4});  // 0.25 high: within the 0.3 climb
  box("Block", {0, 0.5f, 8}, {4, 1.f, 4});     // 1 high: a wall to a walker
  NavPath over = nav().findPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(over.status, NavPathStatus::Complete);
  EXPECT_EQ(over.corners.size(), 2u);
  glm::vec3 top;
  // Asked from 0.3, just above the step, the nearest ground has to be its top at 0.25 and not the
  // floor beneath.
  ASSERT_TRUE(nav().samplePosition({0, 0.3f, 0}, top));
  EXPECT_NEAR(top.y, 0.25f, 1e-3f);
  EXPECT_GT(nav().findPath({-5, 0, 8}, {5, 0, 8}).corners.size(), 2u);
}

// With height samples or without (the polygons' corners then give the surface), the same ground
// is walkable at the same heights: a step's top, round a wall, over a sloping ramp.
TEST_F(NavWorldTest, WithOrWithoutHeightSamplesTheGroundIsTheSame) {
  floor();
  box("Step", {0, 0.125f, 0}, {4, 0.25f, 4});
  wall("Wall", 0, 8, 0.5f, 6);
  // Half its length of 6, tilted by 8 degrees, raises or lowers an end by about 0.42. The top
  // surface therefore runs from about 0.18 to 1.02, and the low end is within the climb of 0.3.
  box("Ramp", {-10, 0.5f, -8}, {6, 0.2f, 3})->transform().setEulerAngles({0, 0, 8});
  for (float sampleDistance : {0.f, 0.9f}) {
    SCOPED_TRACE("detail sample distance " + std::to_string(sampleDistance));
    NavSettings s;
    // Zero turns the height samples off, 0.9 takes them.
    s.detailSampleDistance = sampleDistance;
    nav().setSettings(s);
    // Bakes at once and reports success, so a failed bake ends the test here instead of showing up
    // as odd paths.
    ASSERT_TRUE(nav().bakeNow());
    glm::vec3 top;
    ASSERT_TRUE(nav().samplePosition({0, 0.3f, 0}, top));
    // Looser than the 0.001 used for the step elsewhere, because without samples the height is
    // only as good as the polygons' corners.
    EXPECT_NEAR(top.y, 0.25f, 0.05f);
    EXPECT_EQ(nav().findPath({-5, 0, 0}, {5, 0, 0}).status, NavPathStatus::Complete);
    EXPECT_GT(nav().findPath({-5, 0, 8}, {5, 0, 8}).corners.size(), 2u);
    EXPECT_EQ(nav().findPath({-14, 0, -8}, {-5, 0, -8}).status, NavPathStatus::Complete);
  }
}

}  // namespace
}  // namespace od::test
