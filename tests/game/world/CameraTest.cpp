#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/world/CameraCollision.h"
#include "game/world/CameraFollowed.h"
#include "game/world/FollowCamera.h"
#include "game/world/LookAt.h"
#include "game/world/arrowLookat.h"
#include "game/world/camerfollow2.h"
#include "game/world/showdirection.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "support/PhysicsFixture.h"

namespace od::test {
namespace {

class CameraViews : public PhysicsFixture {
 protected:
  // A static wall of the given size at `at`, on `layer`.
  GameObject* wall(glm::vec3 at, glm::vec3 size, int layer = Layers::kDefault) {
    GameObject* w = CreateBox("Wall", at, false);
    w->getComponent<BoxCollider>()->size = size;
    w->setLayer(layer);
    return w;
  }
  GameObject* tagged(const std::string& name, const std::string& tag, glm::vec3 at) {
    GameObject* go = make(name);
    go->tag = tag;
    go->transform().setPosition(at);
    return go;
  }
  static float angleBetween(const glm::quat& a, const glm::quat& b) { return Math::angle(a, b); }
  static float yawOf(const GameObject* go) { return go->transform().eulerAngles().y; }
};

// --- Follow rigs -----------------------------------------------------------------------------

TEST_F(CameraViews, RigReadsItsStartPitchInTheFullTurnAndClampsIt) {
  struct Case {
    float startPitch;
    float pitch;  // after the first frame
  };
  // 10 degrees up reads as 350, which the clamp turns into 80 down.
  for (Case c : {Case{350.f, 80.f}, Case{20.f, 20.f}, Case{85.f, 80.f}}) {
    SCOPED_TRACE(c.startPitch);
    GameObject* holder = make("Holder");
    holder->transform().setEulerAngles({0, 45, 0});
    GameObject* rig = make("Rig", holder);
    rig->transform().setLocalEulerAngles({c.startPitch, 30, 0});
    auto* r = rig->addComponent<CameraFollowed>();
    frames(1);
    EXPECT_NEAR(r->pitch(), c.pitch, 1e-3f);
    EXPECT_NEAR(r->yaw(), 30.f, 1e-3f);
    // The angles taken from the local pose become the rig's world rotation.
    EXPECT_LT(angleBetween(rig->transform().rotation(), Math::euler(c.pitch, 30, 0)), 0.05f);
    frames(30);  // with no look input the orientation holds
    EXPECT_LT(angleBetween(rig->transform().rotation(), Math::euler(c.pitch, 30, 0)), 0.05f);
    GameObject::destroy(holder);
    frames(1);
  }
}

TEST_F(CameraViews, EachRigReachesItsOwnFollowPointTwoHundredFortyAwayInTwoSeconds) {
  GameObject* first = tagged("Follow", "camerafollow", {0, 0, 0});
  GameObject* second = tagged("Follow2", "camerafollow2", {0, 10, 0});
  GameObject* rigA = make("RigA");
  GameObject* rigB = make("RigB");
  rigB->transform().setPosition({0, 10, 0});
  rigA->addComponent<CameraFollowed>();
  rigB->addComponent<camerfollow2>();
  frames(1);
  first->transform().setPosition({240, 0, 0});
  second->transform().setPosition({0, 10, -240});
  frames(119);
  EXPECT_NEAR(rigA->transform().position().x, 238.f, 0.01f);  // 120 a second, no faster
  EXPECT_NEAR(rigB->transform().position().z, -238.f, 0.01f);
  frames(1);
  EXPECT_LT(glm::length(rigA->transform().position() - glm::vec3(240, 0, 0)), 1e-3f);
  EXPECT_LT(glm::length(rigB->transform().position() - glm::vec3(0, 10, -240)), 1e-3f);
  frames(10);  // and it stays there, no overshoot
  EXPECT_LT(glm::length(rigA->transform().position() - glm::vec3(240, 0, 0)), 1e-3f);
}

// One scene holds every level: a rig left across town from this level's start is on its follow
// point from its first frame, even with play held (the briefing's time scale 0).
TEST_F(CameraViews, ARigStartsOnItsFollowPointWhereverTheSceneLeftIt) {
  tagged("Follow", "camerafollow", {300, 2, -150});
  GameObject* rig = make("Rig");
  rig->addComponent<CameraFollowed>();
  Env::time().setTimeScale(0.f);
  frames(1);
  EXPECT_LT(glm::length(rig->transform().position() - glm::vec3(300, 2, -150)), 1e-3f);
  Env::time().setTimeScale(1.f);
}

// The officer gets out of a car driven across town: while he was at the wheel (his follow point
// out of play) the rig held still; the frame he is back it is on him, with no glide across.
TEST_F(CameraViews, ARigHoldsWhileItsFollowPointIsOutAndIsOnItTheFrameItIsBack) {
  GameObject* follow = tagged("Follow", "camerafollow", {0, 0, 0});
  GameObject* rig = make("Rig");
  rig->addComponent<CameraFollowed>();
  frames(2);
  follow->setActive(false);
  follow->transform().setPosition({300, 0, 0});
  frames(5);
  EXPECT_EQ(rig->transform().position(), glm::vec3(0, 0, 0));
  follow->setActive(true);
  frames(1);
  EXPECT_LT(glm::length(rig->transform().position() - glm::vec3(300, 0, 0)), 1e-3f);
  // So after the rig itself was out of use.
  rig->setActive(false);
  follow->transform().setPosition({0, 0, -200});
  frames(1);
  rig->setActive(true);
  frames(1);
  EXPECT_LT(glm::length(rig->transform().position() - glm::vec3(0, 0, -200)), 1e-3f);
  // In play, it glides as before.
  follow->transform().setPosition({0, 0, 0});
  frames(1);
  EXPECT_NEAR(rig->transform().position().z, -200.f + 120.f * kFrame, 0.01f);
}

TEST_F(CameraViews, RigWithoutFollowPointTurnsWithLookValuesButNeverMoves) {
  tagged("Inactive", "camerafollow", {5, 0, 0})->setActive(false);
  GameObject* rig = make("Rig");
  rig->transform().setPosition({1, 2, 3});
  auto* r = rig->addComponent<CameraFollowed>();
  frames(1);
  EXPECT_EQ(r->followPoint(), nullptr);
  r->mouseX = 1.f;
  r->mouseY = 1.f;
  frames(2);
  // finalInputX runs up 1, 2; finalInputZ = mouseY - finalInputZ flips 1, 0.
  EXPECT_FLOAT_EQ(r->finalInputX, 2.f);
  EXPECT_FLOAT_EQ(r->finalInputZ, 0.f);
  EXPECT_NEAR(r->yaw(), (1 + 2) * 150.f * kFrame, 1e-3f);
  EXPECT_NEAR(r->pitch(), 1 * 150.f * kFrame, 1e-3f);
  EXPECT_EQ(rig->transform().position(), glm::vec3(1, 2, 3));
}

// --- Collision dolly -------------------------------------------------------------------------

class CameraDolly : public CameraViews {
 protected:
  void SetUp() override {
    CameraViews::SetUp();
    pivot = make("Pivot");
    pivot->transform().setPosition({0, 1, 0});
    cam = make("Camera", pivot);
    cam->transform().setLocalPosition({0, 0, -2});
    dolly = cam->addComponent<CameraCollision>();
  }
  float along() const { return -cam->transform().localPosition().z; }
  GameObject* pivot = nullptr;
  GameObject* cam = nullptr;
  CameraCollision* dolly = nullptr;
};

TEST_F(CameraDolly, PullsInForAnObstructionAndReturnsWhenClear) {
  EXPECT_NEAR(dolly->distance, 2.f, 1e-5f);
  EXPECT_NEAR(glm::length(dolly->direction() - glm::vec3(0, 0, -1)), 0.f, 1e-5f);
  struct Case {
    const char* what;
    float collisionValue;
    int layer;
    float closesTo;
  };
  const Case cases[] = {
      {"3 x 0.2 clamps to the minimum", 0.2f, Layers::kDefault, 1.f},
      {"factor 1 keeps the hit distance", 1.f, Layers::kDefault, 3.f},
      {"ray casts leave the layer out", 0.2f, Layers::kIgnoreRaycast, 4.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dolly->CollisionValue = c.collisionValue;
    GameObject* w = wall({0, 1, -3.5f}, {4, 4, 1}, c.layer);  // near face 3 from the pivot
    seconds(2);
    EXPECT_NEAR(along(), c.closesTo, 0.01f);
    EXPECT_NEAR(dolly->distance, c.closesTo, 1e-3f);
    GameObject::destroy(w);
    seconds(2);
    EXPECT_NEAR(along(), 4.f, 0.01f);  // clear again: back out to maxDistance
    EXPECT_FLOAT_EQ(dolly->distance, 4.f);
  }
}

TEST_F(CameraDolly, FollowsThePivotsTurnAndIgnoresObstaclesBeyondTheCamera) {
  pivot->transform().setEulerAngles({0, 90, 0});  // the camera's place is now at -x
  wall({-6, 1, 0}, {1, 4, 4});                    // behind the camera's 4 units
  wall({0, 1, -3.5f}, {4, 4, 1});                 // where the camera was, no longer in line
  seconds(2);
  EXPECT_NEAR(along(), 4.f, 0.01f);
  EXPECT_NEAR(cam->transform().position().x, -4.f, 0.01f);
}

TEST_F(CameraViews, DollyOnItsPivotReportsOnceAndStaysPut) {
  GameObject* p = make("Pivot");
  GameObject* c = make("Camera", p);
  auto* d = c->addComponent<CameraCollision>();
  EXPECT_EQ(Log::history().size(), 1u);
  seconds(1);
  EXPECT_EQ(d->direction(), glm::vec3(0.f));
  EXPECT_EQ(c->transform().localPosition(), glm::vec3(0.f));
  EXPECT_EQ(Log::history().size(), 1u);
}

// --- Vehicle follow camera -------------------------------------------------------------------

class FollowCameraTrail : public CameraViews {
 protected:
  void SetUp() override {
    CameraViews::SetUp();
    car = make("Car");
    car->transform().setEulerAngles({0, 90, 0});  // facing +x, so the camera sits at -x
    cam = make("FolloCam");
    follow = cam->addComponent<FollowCamera>();
    follow->target = car;
  }
  glm::vec3 pivot() const { return car->transform().position() + glm::vec3(0, follow->height, 0); }
  GameObject* car = nullptr;
  GameObject* cam = nullptr;
  FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTrail, SettlesBehindTheTargetLookingAtThePivot) {
  seconds(3);
  const glm::vec3 e = cam->transform().eulerAngles();
  EXPECT_NEAR(e.x, 20.f, 1e-3f);
  EXPECT_NEAR(e.y, 90.f, 0.01f);
  const glm::vec3 toPivot = pivot() - cam->transform().position();
  EXPECT_NEAR(glm::length(toPivot), 5.f, 1e-3f);
  EXPECT_GT(glm::dot(glm::normalize(toPivot), cam->transform().forward()), 0.9999f);
  EXPECT_LT(cam->transform().position().x, -4.f);
  // The target drives on; the camera keeps up within the same frame.
  car->transform().setPosition({10, 0, 0});
  frames(1);
  EXPECT_NEAR(glm::length(pivot() - cam->transform().position()), 5.f, 1e-3f);
}

TEST_F(FollowCameraTrail, YawTurnsTheShorterWay) {
  car->transform().setEulerAngles({0, 10, 0});
  cam->transform().setEulerAngles({0, 350, 0});
  frames(5);
  const float yaw = yawOf(cam);
  EXPECT_TRUE(yaw > 350.f || yaw < 10.f) << yaw;
  seconds(3);
  EXPECT_NEAR(Math::deltaAngle(yawOf(cam), 10.f), 0.f, 0.01f);
}

TEST_F(FollowCameraTrail, OnlyTheLayersOfItsMaskShortenTheDistance) {
  wall({-3.5f, 1, 0}, {1, 10, 10});  // a default-layer wall 3 units behind the car, across the view
  struct Case {
    int mask;
    float expected;
  };
  for (Case c : {Case{0, 5.f}, Case{1 << 8, 5.f}, Case{1 << Layers::kDefault, -1.f}}) {
    SCOPED_TRACE(c.mask);
    follow->lineOfSightMask = c.mask;
    seconds(3);
    const float d = glm::length(pivot() - cam->transform().position());
    if (c.expected > 0)
      EXPECT_NEAR(d, c.expected, 1e-3f);
    else
      EXPECT_LT(d, 4.f);  // stopped at the wall's near face, on the slanted line of sight
    const glm::vec3 back = cam->transform().rotation() * glm::vec3(0, 0, -1);
    EXPECT_NEAR(follow->AdjustLineOfSight(pivot(), back), d, 1e-3f);
  }
}

TEST_F(FollowCameraTrail, CameraSwitchCyclesThroughTheViewpoints) {
  struct Case {
    int viewpoints;
    std::vector<int> cycle;  // Switch after each call
  };
  const Case cases[] = {{2, {1, 2, 0, 1, 2, 0}}, {1, {1, 0, 1}}, {0, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewpoints);
    follow->cameraSwitchView.items.clear();
    for (int i = 0; i < c.viewpoints; ++i)
      follow->cameraSwitchView.items.emplace_back(make("View" + std::to_string(i)));
    while (follow->view() != 0) follow->CameraSwitch();
    std::vector<int> got;
    for (std::size_t i = 0; i < c.cycle.size(); ++i) {
      follow->CameraSwitch();
      got.push_back(follow->view());
    }
    EXPECT_EQ(got, c.cycle);
  }
  // Bound to a view button by name.
  EXPECT_TRUE(follow->callMethod("CameraSwitch"));
  EXPECT_EQ(follow->view(), 0);
}

TEST_F(FollowCameraTrail, FixedViewHoldsItsPlaceAndTrailingResumesFromIt) {
  GameObject* view = make("View");
  view->transform().setPosition({3, 4, 5});
  view->transform().setEulerAngles({10, 200, 0});
  follow->cameraSwitchView.items.emplace_back(view);
  seconds(3);
  follow->CameraSwitch();
  frames(1);
  EXPECT_EQ(cam->transform().position(), glm::vec3(3, 4, 5));
  EXPECT_GT(angleBetween(cam->transform().rotation(), view->transform().rotation()), 1.f);
  seconds(3);  // the turn eases in at five per second
  EXPECT_LT(angleBetween(cam->transform().rotation(), view->transform().rotation()), 0.05f);

  follow->CameraSwitch();
  frames(1);
  const glm::vec3 e = cam->transform().eulerAngles();
  EXPECT_NEAR(e.x, 20.f, 1e-3f);                        // pitch snaps back at once
  EXPECT_NEAR(Math::deltaAngle(e.y, 200.f), 0.f, 5.f);  // yaw eases from the fixed view's
  seconds(3);
  EXPECT_NEAR(Math::deltaAngle(yawOf(cam), 90.f), 0.f, 0.01f);
}

TEST_F(FollowCameraTrail, NoTargetOrMissingViewpointLeavesTheCameraAlone) {
  follow->target = nullptr;
  cam->transform().setPosition({7, 8, 9});
  frames(10);
  EXPECT_EQ(cam->transform().position(), glm::vec3(7, 8, 9));
  follow->cameraSwitchView.items.emplace_back(nullptr);
  follow->CameraSwitch();
  frames(10);
  EXPECT_EQ(cam->transform().position(), glm::vec3(7, 8, 9));
}

// --- Look-at helpers -------------------------------------------------------------------------

TEST_F(CameraViews, LookAtHelpersFaceTheirTargetAndHoldWithoutOne) {
  GameObject* goal = make("Goal");
  goal->transform().setPosition({10, 0, 0});
  GameObject* a = make("LookAt");
  GameObject* b = make("Arrow");
  GameObject* c = make("Direction");
  auto* look = a->addComponent<LookAt>();
  auto* arrow = b->addComponent<arrowLookat>();
  c->addComponent<showdirection>();
  for (GameObject* go : {a, b, c}) go->transform().setEulerAngles({0, 0, 0});

  frames(1);  // no targets, no "newTarget": all keep facing +z
  for (GameObject* go : {a, b, c})
    EXPECT_NEAR(glm::length(go->transform().forward() - glm::vec3(0, 0, 1)), 0.f, 1e-5f);

  look->target = goal;
  arrow->target = goal;
  goal->tag = "newTarget";
  frames(1);
  for (GameObject* go : {a, b, c})
    EXPECT_NEAR(glm::length(go->transform().forward() - glm::vec3(1, 0, 0)), 0.f, 1e-5f)
        << go->name;

  // An inactive goal is no goal for the arrow.
  goal->setActive(false);
  GameObject* other = tagged("Other", "newTarget", {0, 0, -10});
  frames(1);
  EXPECT_NEAR(glm::length(c->transform().forward() - glm::vec3(0, 0, -1)), 0.f, 1e-5f);
  other->setActive(false);
  frames(1);
  EXPECT_NEAR(glm::length(c->transform().forward() - glm::vec3(0, 0, -1)), 0.f, 1e-5f);
}

TEST_F(CameraViews, ArrowPublishesTheLastWokenAndForgetsADestroyedOne) {
  auto* first = make("A")->addComponent<arrowLookat>();
  EXPECT_EQ(arrowLookat::instance, first);
  GameObject* b = make("B");
  auto* second = b->addComponent<arrowLookat>();
  EXPECT_EQ(arrowLookat::instance, second);
  GameObject::destroy(b);
  frames(1);
  EXPECT_EQ(arrowLookat::instance, nullptr);
}

TEST_F(CameraViews, ScenesCanNameEveryCameraComponent) {
  for (const char* name : {"CameraFollowed", "camerfollow2", "CameraCollision", "FollowCamera",
                           "LookAt", "arrowLookat", "showdirection"})
    EXPECT_TRUE(ComponentRegistry::global().has(name)) << name;
}

}  // namespace
}  // namespace od::test
