/*
 * Drives an officer character with keys, an axis override or the stick fields, and checks the
 * speed, heading, animator parameters and log lines that follow. Input is set first, then
 * seconds() or frames() advances the simulation, and only then are position and animator read. The
 * stick fields keep their value until they are written again, so a test that needs rest sets them
 * to zero and waits. The carrying tests add a game manager to the same officer, and the gift tests
 * add tagged trigger volumes on his path.
 */
#include "game/world/CharacterMovement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/world/OfficerFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace od::test {
namespace {

struct Drive {
  const char* what;
  std::vector<const char*> keys;
  float axisOverride;  // "Vertical", 0 for none
  float stickVertical;
  // Follows from the speed field: facing the way of travel the factor is 1 + 1 = 2, times 5, so a
  // speed of 0.2 gives 2 and the idle 0.05 gives 0.5.
  float topSpeed;
};
void PrintTo(const Drive& d, std::ostream* os) {
  *os << d.what;
}

using CharacterMovementTest = OfficerFixture;

class CharacterMovementSpeed : public OfficerFixture,
                               public ::testing::WithParamInterface<Drive> {};

TEST_P(CharacterMovementSpeed, TopPlanarSpeedFacingTheWayOfTravel) {
  const Drive& d = GetParam();
  Input& in = Env::input();
  for (const char* k : d.keys) in.pressKey(k);
  if (d.axisOverride != 0.f) in.setAxisOverride("Vertical", d.axisOverride);
  mover->Vertical = d.stickVertical;
  seconds(3.0);  // faces +z already; let the motor's easing settle
  // The tolerance is relative, 2 percent: 0.16 at 8, but only 0.01 at 0.5.
  EXPECT_NEAR(planarSpeed(), d.topSpeed, d.topSpeed * 0.02f);
  // The slowest row moves at 0.5 and covers about 1.5 in the three seconds, so 1 still leaves room
  // for the easing at the start.
  EXPECT_GT(at().z, 1.f);  // travelled ahead of the camera
  EXPECT_NEAR(at().x, 0.f, 1e-3f);
  EXPECT_NEAR(Math::angle(officer->transform().forward(), {0, 0, 1}), 0.f, 0.5f);
}

// The name of each row becomes part of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CharacterMovement, CharacterMovementSpeed,
    ::testing::Values(Drive{"RunWithShift", {"W", "Left Shift"}, 0.f, 0.f, 8.f},
                      Drive{"StickRuns", {}, 0.f, 1.f, 8.f}, Drive{"Walk", {"W"}, 0.f, 0.f, 2.f},
                      Drive{"AxisOnlyIsIdleFactor", {}, 1.f, 0.f, 0.5f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CharacterMovementTest, TravelIsCameraRelative) {
  // Camera turned to look along +x: "forward" input goes +x, "right" goes -z.
  GameObject* cam = GameObject::findWithTag("MainCamera");
  cam->transform().setRotation(Math::euler(0, 90, 0));
  mover->Vertical = 1.f;
  seconds(3.0);
  EXPECT_GT(at().x, 5.f);
  EXPECT_NEAR(at().z, 0.f, 1.f);  // only the turn's first frames drift off +x
  mover->Vertical = 0.f;
  mover->Horizontal = 1.f;
  // Taken after the first leg, because that leg's drift may have left z slightly off zero. The
  // second leg is measured from here.
  float z = at().z;
  seconds(3.0);
  EXPECT_LT(at().z, z - 5.f);
}

TEST_F(CharacterMovementTest, ACameraThatComesLaterIsPickedUp) {
  GameObject::destroy(GameObject::findWithTag("MainCamera"));
  // A frame passes between the two cameras, so the new one is made only after the old one's
  // destruction has had a frame to take effect.
  frames(1);
  GameObject* cam = make("Late Camera");
  cam->tag = "MainCamera";
  cam->transform().setRotation(Math::euler(0, 270, 0));  // looking along -x
  cam->addComponent<Camera>();
  mover->Vertical = 1.f;
  seconds(3.0);
  EXPECT_LT(at().x, -5.f);
}

TEST_F(CharacterMovementTest, AReversalFirstTurnsAlmostOnTheSpot) {
  // From rest facing +z, the same stick ahead and behind: the first velocity asked of the
  // motor and the distance over the first frames.
  auto firstMetres = [&](float stick, float& firstRequest) {
    // The identity rotation (w comes first) faces +z. Both runs start from it, so only the sign of
    // the stick differs.
    officer->transform().setRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 a = at();
    mover->Vertical = stick;
    frames(1);
    // Read after one frame, while the officer has barely turned. The facing factor is near 1 + 1 =
    // 2 ahead and near -1 + 1 = 0 behind, hence the tiny request for a reversal.
    firstRequest = glm::length(mover->MoveDirection());
    frames(2);
    glm::vec3 b = at();
    mover->Vertical = 0.f;
    seconds(3.0);  // come to rest again
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
  };
  float aheadRequest = 0.f, behindRequest = 0.f;
  float ahead = firstMetres(1.f, aheadRequest);
  float behind = firstMetres(-1.f, behindRequest);
  ASSERT_GT(aheadRequest, 0.f);
  EXPECT_LT(behindRequest, 0.1f * aheadRequest);
  // Looser than the limit on the request, because the distance spans three frames and the officer
  // is already turning during them.
  EXPECT_LT(behind, 0.25f * ahead);
  // ...but it does turn round, and then runs the new way at full speed.
  mover->Vertical = -1.f;
  seconds(2.0);
  EXPECT_NEAR(Math::angle(officer->transform().forward(), {0, 0, -1}), 0.f, 1.f);
  EXPECT_NEAR(planarSpeed(), 8.f, 0.2f);
}

TEST_F(CharacterMovementTest, NoInputComesToRestWithIdleParameters) {
  mover->Vertical = 1.f;
  seconds(1.0);
  mover->Vertical = 0.f;
  // Saved before any frame runs without input, so the later comparison covers the whole time he
  // takes to come to rest.
  glm::quat facing = officer->transform().rotation();
  seconds(2.0);
  EXPECT_LT(planarSpeed(), 0.01f);
  EXPECT_LT(Math::angle(facing, officer->transform().rotation()), 0.01f);
  EXPECT_EQ(mover->MoveDirection(), glm::vec3(0.f));
  // Idle leaves a small speed value rather than zero. The officer stands still because the
  // requested direction is zero.
  EXPECT_FLOAT_EQ(mover->speed, 0.05f);
  EXPECT_FALSE(anim->getBool("Run"));
  EXPECT_FLOAT_EQ(anim->getFloat("Walk"), 0.f);
}

TEST_F(CharacterMovementTest, RunStaysSetThroughAWalkUntilRest) {
  Input& in = Env::input();
  in.pressKey("W");
  in.pressKey("Left Shift");
  frames(2);
  EXPECT_TRUE(anim->getBool("Run"));
  in.releaseKey("Left Shift");
  frames(2);
  // Letting go of shift changes the speed and the Walk parameter within two frames, while Run
  // keeps its value until W is released too.
  EXPECT_FLOAT_EQ(mover->speed, 0.2f);
  EXPECT_FLOAT_EQ(anim->getFloat("Walk"), 0.5f);
  EXPECT_TRUE(anim->getBool("Run"));
  in.releaseKey("W");
  frames(2);
  EXPECT_FALSE(anim->getBool("Run"));
}

class CharacterMovementCarrying : public OfficerFixture {
 protected:
  void SetUp() override {
    OfficerFixture::SetUp();
    gm = make("GameManager")->addComponent<GameManager>();
    frames(1);
    // Carrying is set on gm, so it means something only if Instance is that same object. A fatal
    // failure in SetUp also keeps the test body from running.
    ASSERT_EQ(GameManager::Instance, gm);
    gm->Carrying = true;
  }
  GameManager* gm = nullptr;
};

TEST_F(CharacterMovementCarrying, CarryingStandIsRequestedEveryFrameWhileTheStickFieldsAreZero) {
  Env::input().pressKey("W");  // keys do not count here, only the stick fields
  frames(2);
  EXPECT_EQ(anim->currentStateName(), "CarryingStand");
  // Playing another state by hand exposes the repeated request: a single request made earlier
  // would leave "salute" running.
  anim->play("salute");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "CarryingStand");
  EXPECT_LT(anim->normalizedTime(), 0.1f);  // started over this frame, not left running
  EXPECT_FALSE(anim->getBool("CarryingWalk"));

  mover->Horizontal = 0.5f;  // the stick: carrying walk, no stand
  // The same probe with the stick pushed: "salute" survives two frames, so no stand was requested
  // in them.
  anim->play("salute");
  frames(2);
  EXPECT_EQ(anim->currentStateName(), "salute");
  EXPECT_TRUE(anim->getBool("CarryingWalk"));
  EXPECT_FALSE(anim->getBool("Run"));
  EXPECT_FLOAT_EQ(mover->speed, mover->RunSpeed);
}

TEST_F(CharacterMovementTest, FinishedMovementLatchesAfterMostOfANonStandState) {
  // The overload with an argument sets the latch and the one without reads it. It is cleared here
  // so that only FinishedMovement() can set it.
  mover->Movementfinished(false);
  seconds(2.0);  // "Stand" never counts, however long it plays
  mover->FinishedMovement();
  EXPECT_FALSE(mover->Movementfinished());
  anim->play("salute");
  seconds(0.5);
  mover->FinishedMovement();
  EXPECT_FALSE(mover->Movementfinished());
  // Brings "salute" to about 0.85 s. The threshold lies between this and the 0.5 s probe, which
  // did not latch.
  seconds(0.35);
  mover->FinishedMovement();
  EXPECT_TRUE(mover->Movementfinished());
}

TEST_F(CharacterMovementTest, MovingScalesOneMoveOnly) {
  mover->speed = 0.2f;
  officer->transform().setRotation(glm::quat(1, 0, 0, 0));
  mover->Moving({0, 0, 1}, 3.f);
  // The facing term sees the scaled direction too: 3 x 0.2 x (3 + 1) x 5.
  EXPECT_NEAR(mover->MoveDirection().z, 12.f, 1e-3f);
  // Without this call a leftover multiplier of 3 would give 12 again below, instead of 0.2 x 2 x 5
  // = 2.
  mover->MovementAndJumping();  // no input: back to a multiplier of 1
  mover->MoveDirection({0, 0, 1});
  EXPECT_NEAR(mover->MoveDirection().z, 0.2f * 2.f * 5.f, 1e-3f);
}

class CharacterMovementGift : public OfficerFixture {
 protected:
  // Builds a "complete" volume whose first child is switched off, so a test can tell from that
  // child whether the volume took effect.
  GameObject* volume(const char* name, float z) {
    GameObject* v = CreateTrigger(name, {0, 1, z}, {4, 2, 1});
    v->tag = "complete";
    GameObject* pot = make("Pot", v);
    pot->setActive(false);
    return v;
  }
  // Counts whole log lines equal to "LevelComplete", so a second completion shows up as 2.
  int completions() const {
    const auto& h = Log::history();
    return static_cast<int>(std::count(h.begin(), h.end(), "LevelComplete"));
  }
};

TEST_F(CharacterMovementGift, FiresOnceForTheFirstCompleteVolume) {
  GameObject* gift = make("Gift");
  mover->gift = gift;
  GameObject* other = CreateTrigger("Porch", {0, 1, 2}, {4, 2, 1});  // not "complete"
  GameObject* cooking = volume("cooking", 5);
  GameObject* second = volume("cooking", 9);
  frames(1);
  mover->Vertical = 1.f;
  seconds(2.5);
  // The last volume ends at z = 9.5. Without this check, a single completion could simply mean
  // that he never reached the second "complete" volume.
  ASSERT_GT(at().z, 11.f);  // walked through all three
  EXPECT_FALSE(gift->activeSelf());
  EXPECT_TRUE(cooking->transform().getChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(second->transform().getChild(0)->gameObject().activeSelf());
  EXPECT_EQ(completions(), 1);
  (void)other;
}

TEST_F(CharacterMovementGift, WithoutAGiftOrAChildOnlyTheLogLineIsWritten) {
  // This volume has no child and the test sets no gift, so the log line is the only effect left to
  // check.
  CreateTrigger("Door", {0, 1, 3}, {4, 2, 1})->tag = "complete";
  frames(1);
  mover->Vertical = 1.f;
  seconds(1.5);
  EXPECT_EQ(completions(), 1);
}

}  // namespace
}  // namespace od::test
