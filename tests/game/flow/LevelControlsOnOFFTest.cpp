/*
 * Checks that LevelControlsOnOFF switches on its panels when it starts and hands over to the
 * follow camera, or to the free-look camera and crane, as its two flags ask. The fixture builds
 * the component on a switched-off object, fills in its fields, then wakes it and runs a frame. The
 * tests read the result from the active flags, the follow camera's own fields and the log.
 */
#include "game/flow/LevelControlsOnOFF.h"

#include <gtest/gtest.h>

#include <string>

#include "game/world/FollowCamera.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class LevelControls : public EngineFixture {
 protected:
  // A level with three control panels, the follow camera, a free-look camera and a crane, all
  // off; the component's fields set before it starts.
  LevelControlsOnOFF* build(bool useCamera, bool useFreeLook) {
    GameObject* go = make("LevelControls");
    // Switched off first, so that the component can't start with its fields still empty.
    go->setActive(false);
    auto* lc = go->addComponent<LevelControlsOnOFF>();
    for (const char* name : {"Sticks", "Pedals", "Boom"}) lc->MyControls.push_back(off(name));
    lc->FolloCam = off("FolloCam");
    follow = lc->FolloCam->addComponent<FollowCamera>();
    lc->Vehicle = make("Excavator");
    lc->FreeLookCam = off("FreeLook");
    lc->Crane = off("Crane");
    lc->UseCamera = useCamera;
    lc->useFreeLook = useFreeLook;
    lc->Distance = 12.5f;
    go->setActive(true);
    frames(1);
    return lc;
  }
  GameObject* off(const char* name) {
    GameObject* go = make(name);
    go->setActive(false);
    return go;
  }
  FollowCamera* follow = nullptr;
};

TEST_F(LevelControls, SwitchesOnTheControlsAndHandsOverTheCamerasAsAsked) {
  struct Case {
    bool useCamera, useFreeLook;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.useCamera) + " " + std::to_string(c.useFreeLook));
    // A fresh scene and an empty log for each pair of flags, so that the first log line read below
    // belongs to this component.
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Test"));
    Log::clearHistory();
    LevelControlsOnOFF* lc = build(c.useCamera, c.useFreeLook);
    EXPECT_EQ(Log::history().front(), "Total COntrols Used3");
    for (const auto& control : lc->MyControls) EXPECT_TRUE(control->activeSelf());
    EXPECT_EQ(lc->FolloCam->activeSelf(), c.useCamera);
    EXPECT_EQ(follow->target.get(), c.useCamera ? lc->Vehicle.get() : nullptr);
    // 5 is the distance the follow camera keeps when UseCamera is off and nothing is handed to it.
    EXPECT_FLOAT_EQ(follow->distance, c.useCamera ? 12.5f : 5.f);
    EXPECT_EQ(lc->FreeLookCam->activeSelf(), c.useFreeLook);
    EXPECT_EQ(lc->Crane->activeSelf(), c.useFreeLook);
  }
}

TEST_F(LevelControls, EmptyEntriesAreSkipped) {
  GameObject* go = make("LevelControls");
  go->setActive(false);
  auto* lc = go->addComponent<LevelControlsOnOFF>();
  lc->MyControls.push_back(nullptr);
  lc->MyControls.push_back(off("Sticks"));
  // Both flags are on while the cameras, crane and vehicle are left unset, so those steps have to
  // cope with empty fields too.
  lc->UseCamera = lc->useFreeLook = true;
  go->setActive(true);
  frames(1);
  // The count is the size of the list, so the empty entry is included even though it is skipped.
  EXPECT_TRUE(Log::seen("Total COntrols Used2"));
  EXPECT_TRUE(lc->MyControls[1]->activeSelf());
}

}  // namespace
}  // namespace od::test
