/*
 * These tests cover the mud pit, the pond and the fire truck's spraying sequence. Mud acts at
 * once, taking the body out of play and starting the splashes, while water and fire start timed
 * waits that end in a game over or a completed level. The tests mostly call the trigger callback
 * and then advance time to just before and just after each expected moment. The pond is also tried
 * with boxes falling into it under physics.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DetectorFixture.h"
#include "game/detectors/WaterDetector.h"
#include "game/detectors/Waterflow.h"
#include "game/detectors/detectmud.h"
#include "game/world/EnemyLeft.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/ParticleSystem.h"

namespace od {
namespace {

class MudPitTest : public test::DetectorFixture {
 protected:
  // The loop fills the five splash slots through their addresses. None of the splashes plays on
  // waking, so playing() starts at 0 and anything above that comes from the mud.
  void SetUp() override {
    DetectorFixture::SetUp();
    mud = make("Mud")->addComponent<detectmud>();
    for (Ref<ParticleSystem>* slot : {&mud->p, &mud->p2, &mud->p3, &mud->p4, &mud->p5}) {
      auto* splash = make("Splash")->addComponent<ParticleSystem>();
      splash->playOnAwake = false;
      *slot = splash;
      splashes.push_back(splash);
    }
    frames(1);
  }
  int playing() const {
    int n = 0;
    for (ParticleSystem* s : splashes) n += s->isPlaying();
    return n;
  }
  detectmud* mud;
  std::vector<ParticleSystem*> splashes;
};

TEST_F(MudPitTest, OnlyAFleshBodyIsTakenOutOfPlayWithTheFullSplash) {
  struct Case {
    const char* tag;
    bool sinks;
  };
  for (const Case& c : {Case{"Flesh", true}, Case{"flesh", false}, Case{"Player", false},
                        Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    // The first case leaves all five splashes playing; without this stop the ignored bodies after
    // it would seem to have set them off.
    for (ParticleSystem* s : splashes) s->stop();
    GameObject* enemy = body("Enemy", c.tag);
    mud->onTriggerEnter(volume(enemy));
    EXPECT_EQ(enemy->activeSelf(), !c.sinks);
    EXPECT_EQ(playing(), c.sinks ? 5 : 0);
  }
}

// Sinking switches the enemy off, and the counter drops from 2 to 1 once a frame has run. With one
// enemy still left the level stays open.
TEST_F(MudPitTest, AnEnemyInTheMudIsNoLongerCountedFromTheNextFrameOn) {
  auto* counter = make("Enemies")->addComponent<EnemyLeft>();
  GameObject* first = body("Robber", "Flesh");
  body("Robber2", "Flesh");
  frames(1);
  EXPECT_EQ(counter->enemiesLeft, 2);
  mud->onTriggerEnter(volume(first));
  frames(1);
  EXPECT_EQ(counter->enemiesLeft, 1);
  EXPECT_FALSE(completed());
}

class WaterDetectorTest : public test::DetectorFixture {};

struct WaterCase {
  const char* tag;
  bool drowns;
};
void PrintTo(const WaterCase& c, std::ostream* os) {
  *os << "\"" << c.tag << "\" " << (c.drowns ? "drowns" : "is ignored");
}
class WaterTags : public test::DetectorFixture, public ::testing::WithParamInterface<WaterCase> {};

// The checks at 1.9 s and 2.1 s enclose the two-second wait. For an ignored tag the second check
// expects that the game still goes on.
TEST_P(WaterTags, ThePlayerOrAMachineInTheWaterEndsTheGameTwoSecondsLater) {
  auto* water = make("Pond")->addComponent<WaterDetector>();
  water->onTriggerEnter(volume(body("Machine", GetParam().tag)));
  seconds(1.9);
  EXPECT_FALSE(over());
  seconds(0.2);
  EXPECT_EQ(over(), GetParam().drowns);
}

// Tags must match letter for letter. "Moblie Crane" is the spelling the water reacts to, and
// "Mobile Crane" is listed among those it ignores, so changing the tag on one side only would
// break the match.
const WaterCase kWaterCases[] = {{"Player", true}, {"Moblie Crane", true},  {"Loader", true},
                                 {"Truck", true},  {"Mobile Crane", false}, {"player", false},
                                 {"Flesh", false}, {"Untagged", false}};
// GoogleTest allows no spaces in a case name, so they are dropped: "Moblie Crane" becomes
// "DrownsMoblieCrane".
INSTANTIATE_TEST_SUITE_P(Tags, WaterTags, ::testing::ValuesIn(kWaterCases), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.tag))
    if (c != ' ') name += c;
  return (info.param.drowns ? "Drowns" : "Ignored") + name;
});

// The pond as the physics world reports it: two machines fall in one after the other; each
// entry starts its own wait, and only the first game over shows.
TEST_F(WaterDetectorTest, TwoMachinesFallingInEndTheGameOnceFromTheFirstEntry) {
  CreateFloor();
  CreateTrigger("Pond", {0, 0.5f, 0}, {6, 1, 6})->addComponent<WaterDetector>();
  GameObject* loader = CreateBox("Loader", {-1.5f, 4, 0});
  loader->tag = "Loader";
  frames(1);
  seconds(1.0);  // it falls in after about 0.7 s
  GameObject* truck = CreateBox("Truck", {1.5f, 4, 0});
  truck->tag = "Truck";
  seconds(1.6);
  EXPECT_FALSE(over());
  seconds(0.4);
  EXPECT_TRUE(over());
  seconds(1.5);  // the truck's own wait has ended too
  EXPECT_EQ(lines("Game Over Fun"), 1);
  EXPECT_FLOAT_EQ(Env::time().timeScale(), 0.f);
}

// The fire truck at the fire: its control taken, the cannon turned and spraying under the
// spraying camera, the fire out after ten seconds and the level complete five seconds on.
class WaterflowTest : public test::DetectorFixture {
 protected:
  // Cannon and target both lie at height 3, so aiming is a level turn towards (10, 0, 10), 45
  // degrees between the x and z axes. The spraying camera and the jet start switched off, so the
  // sequence has to turn them on.
  void SetUp() override {
    DetectorFixture::SetUp();
    truck = make("FireTruck");
    truck->transform().setPosition({0, 0, 0});
    truck->addComponent<Rigidbody>()->isKinematic = true;  // stands still while the cannon aims
    vehicle = truck->addComponent<VehicleController>();
    cannon = make("Cannon", truck);
    cannon->transform().setLocalPosition({0, 3, 0});
    jet = make("Jet", cannon)->addComponent<ParticleSystem>();
    jet->emissionEnabled = false;
    fire = make("Fire");
    aim = make("FireLookAt");
    aim->transform().setPosition({10, 3, 10});
    truckCam = make("TruckCam");
    sprayCam = make("SprayCam");
    sprayCam->setActive(false);
    flow = make("FireZone")->addComponent<Waterflow>();
    flow->water_thrower = cannon;
    flow->water = jet;
    flow->firettruck = truck;
    flow->fire = fire;
    flow->truckCamera = truckCam;
    flow->AnimationCamera = sprayCam;
    flow->fireLookAt = aim;
    frames(1);
  }
  GameObject *truck, *cannon, *fire, *aim, *truckCam, *sprayCam;
  VehicleController* vehicle;
  ParticleSystem* jet;
  Waterflow* flow;
};

// The steps add up from the entry: cameras swap between 0.95 s and 1.05 s, the jet runs by 3.55 s,
// the fire goes out between 10.95 s and 11.05 s, the jet stops by 11.25 s, and the level completes
// between 16.1 s and 16.3 s. Changing one wait shifts all later checks.
TEST_F(WaterflowTest, TheTruckAtTheFireSpraysItOutAndCompletesTheLevel) {
  flow->onTriggerEnter(volume(body("Cab", "Player")));
  EXPECT_FALSE(vehicle->controlEnabled);
  seconds(0.95);
  EXPECT_TRUE(truckCam->activeSelf());
  seconds(0.1);  // one second in: the spraying camera, the cannon turning
  EXPECT_FALSE(truckCam->activeSelf());
  EXPECT_TRUE(sprayCam->activeSelf());
  EXPECT_FALSE(jet->emissionEnabled);
  seconds(2.5);  // the cannon aims at the fire and sprays
  const glm::vec3 toFire =
      glm::normalize(aim->transform().position() - cannon->transform().position());
  // A dot product above 0.999 means that the cannon points within about 2.6 degrees of the target.
  EXPECT_GT(glm::dot(cannon->transform().forward(), toFire), 0.999f);
  EXPECT_TRUE(jet->emissionEnabled);
  seconds(7.4);  // 10.95 s after the entry
  EXPECT_TRUE(fire->activeSelf());
  seconds(0.1);
  EXPECT_FALSE(fire->activeSelf());
  EXPECT_TRUE(jet->emissionEnabled);
  seconds(0.2);
  EXPECT_FALSE(jet->emissionEnabled);
  seconds(4.85);  // 16.1 s
  EXPECT_FALSE(completed());
  seconds(0.2);
  EXPECT_TRUE(completed());
  EXPECT_FALSE(truckCam->activeSelf());  // nothing is handed back: the level is over
}

TEST_F(WaterflowTest, OnlyThePlayerStartsItAndASecondEntryCompletesNothingMore) {
  for (const char* tag : {"Truck", "player", "Untagged"})
    flow->onTriggerEnter(volume(body("X", tag)));
  EXPECT_TRUE(vehicle->controlEnabled);
  // Seventeen seconds outlast the whole sequence, so one started by a wrong tag would have put the
  // fire out by now.
  seconds(17);
  EXPECT_TRUE(fire->activeSelf());
  EXPECT_FALSE(completed());
  flow->onTriggerEnter(volume(body("Cab", "Player")));
  seconds(0.5);
  flow->onTriggerEnter(volume(body("Cab2", "Player")));
  // The second entry comes 0.5 s after the first, so a run of its own would end by about 16.8 s.
  // This wait reaches 17.5 s, and each completion line must still appear just once.
  seconds(17);
  EXPECT_TRUE(completed());
  EXPECT_EQ(lines("Level Complete"), 1);
  EXPECT_EQ(lines("Level Complete Fun"), 1);
}

}  // namespace
}  // namespace od
