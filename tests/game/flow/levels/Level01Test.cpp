/*
 * Plays level 1 from its first checkpoint to its last against a scene built by hand, and checks
 * what each task leaves behind. The fixture builds the controller, the holder and six checkpoints;
 * the test then sets the current trigger and calls the task manager for each checkpoint in turn.
 * Game time moves only through frames() and seconds(), so a wait is checked shortly before and
 * shortly after its end. The tasks share one scene and the controller's task counter, so they have
 * to be used in order.
 */
#include "game/flow/levels/Level01.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/AutoType1.h"
#include "game/flow/Preferences.h"
#include "game/flow/RunTimeInst.h"
#include "game/flow/levels/LevelBlocks.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Level 1 with every object its holder names, the officer with his animator, the pop-up, and
// the first checkpoint and five more in a row along +z, a little above the ground.
class Level1 : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The preferences are one shared instance: an old one is dropped first, and level 1 is chosen
    // before the controller is added.
    Preferences::DropInstance();
    Preferences::Instance().Level(1);
    gm = make("GameManager")->addComponent<GameManager>();
    gm->setLevelBlocks(LevelBlocks::game());
    gm->pnGamePlay = make("GamePlay");
    gm->pnLevelComplete = make("LevelComplete");
    gm->pnLevelComplete->setActive(false);
    gm->father = make("Father");
    // His height of 0.9 differs from the checkpoints' 0.5, so the test can tell keeping his own
    // height from taking the target's.
    gm->father->transform().setPosition({0.f, 0.9f, 0.f});
    anim = gm->father->addComponent<Animator>();
    anim->states = {"Stand", "LetsGo", "female_act_sit_on_chair"};
    gm->PlayerAnim = anim;
    GameObject* popUp = make("Instruction");
    popUp->addComponent<Image>();
    popUp->addComponent<RunTimeInst>();
    GameObject* label = make("Text", popUp);
    text = label->addComponent<Text>();
    label->addComponent<AutoType1>();
    gm->runtimeinstruction = popUp;

    holder = make("Level1")->addComponent<homeline9>();
    // Every object here is called "Object", so the tests reach them through the holder's fields
    // and not by name.
    for (auto field : {&homeline9::shelf_tray, &homeline9::tray_hand, &homeline9::tray_table,
                       &homeline9::chair_girl, &homeline9::garragegirl, &homeline9::schoolgirl,
                       &homeline9::cutscene, &homeline9::plocctrl, &homeline9::spawnpoint,
                       &homeline9::gragecar, &homeline9::bro1, &homeline9::bro2})
      holder->*field = make("Object");
    // These start off so that finding them on later proves that a task switched them on.
    for (auto field : {&homeline9::garragegirl, &homeline9::schoolgirl, &homeline9::cutscene})
      (holder->*field)->setActive(false);
    // Its z equals that of checkpoint 5 (5 * 6 = 30), but no checkpoint has a negative x, so x
    // alone shows which of the two he was put at.
    holder->spawnpoint->transform().setPosition({-7.f, 0.f, 30.f});
    // Each index gives its own place and turn: checkpoint 3 stands at (3, 0.5, 18), turned 90
    // degrees. Only checkpoint 0 starts on.
    for (int i = 0; i <= 5; ++i) {
      GameObject* cp = make("CP" + std::to_string(i));
      cp->addComponent<BoxCollider>()->isTrigger = true;
      cp->transform().setPosition({i * 1.f, 0.5f, i * 6.f});
      cp->transform().setRotation(Math::euler(0.f, i * 30.f, 0.f));
      cp->setActive(i == 0);
      if (i == 0)
        holder->VF_checkpoint = cp;
      else
        holder->Level_Checkpoints.push_back(cp);
    }
    frames(1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }
  // The first checkpoint has a field of its own, so checkpoint i sits at entry i - 1 of the list;
  // i must be 0 to 5.
  GameObject* cp(int i) const {
    return i == 0 ? holder->VF_checkpoint.get() : holder->Level_Checkpoints[i - 1];
  }
  // Names the checkpoint directly instead of walking the player into its collider.
  void interactAt(int i) {
    gm->CurrentTrigger = cp(i);
    gm->CheckTaskManager();
  }
  bool on(Ref<GameObject> homeline9::*field) const { return (holder->*field)->activeSelf(); }
  glm::vec2 fatherAt() const {
    glm::vec3 p = gm->father->transform().position();
    return {p.x, p.z};
  }
  // Looks at the newest log line alone and compares it whole, trailing spaces included, so call it
  // before anything else is logged.
  bool lastInstruction(const std::string& want) const {
    return Log::history().back() == RunTimeInst::kLogPrefix + want;
  }

  GameManager* gm = nullptr;
  homeline9* holder = nullptr;
  Animator* anim = nullptr;
  Text* text = nullptr;
};

TEST_F(Level1, TheMorningRunsFromBreakfastToTheSeatAtTheStation) {
  // Task 0: the checkpoint goes at once, the cutscene plays 8 s with the controls off.
  interactAt(0);
  EXPECT_FALSE(cp(0)->activeSelf());
  EXPECT_FALSE(on(&homeline9::plocctrl));
  EXPECT_TRUE(on(&homeline9::cutscene));
  EXPECT_TRUE(lastInstruction("Good Job After breakfast Drop your daughter to school "));
  // 7.9 s falls just short of the 8 s wait and the next 0.2 s passes it, at 8.1 s; the counter
  // must not move before then.
  seconds(7.9);
  EXPECT_TRUE(on(&homeline9::cutscene));
  EXPECT_EQ(gm->TaskCounter, 0);
  seconds(0.2);
  EXPECT_FALSE(on(&homeline9::cutscene));
  EXPECT_TRUE(on(&homeline9::plocctrl));
  EXPECT_EQ(gm->TaskCounter, 1);
  EXPECT_TRUE(cp(1)->activeSelf());

  // Task 1: onto the checkpoint, the breakfast cleared, the daughter off to the garage.
  interactAt(1);
  EXPECT_EQ(fatherAt(), glm::vec2(1.f, 6.f));
  EXPECT_NEAR(gm->father->transform().position().y, 0.9f, 1e-5f);
  EXPECT_EQ(anim->currentStateName(), "LetsGo");
  EXPECT_FALSE(on(&homeline9::tray_hand));
  EXPECT_FALSE(on(&homeline9::tray_table));
  EXPECT_FALSE(on(&homeline9::chair_girl));
  EXPECT_TRUE(on(&homeline9::garragegirl));
  EXPECT_TRUE(on(&homeline9::shelf_tray));  // never touched
  EXPECT_TRUE(lastInstruction("Good Job Go to Garrage "));
  frames(1);

  interactAt(2);  // the garage
  EXPECT_FALSE(on(&homeline9::garragegirl));
  EXPECT_FALSE(on(&homeline9::gragecar));
  EXPECT_TRUE(lastInstruction("Wow  Go and drop your daughter to school"));
  frames(1);
  interactAt(3);  // the school
  EXPECT_TRUE(on(&homeline9::schoolgirl));
  EXPECT_EQ(fatherAt(), glm::vec2(3.f, 18.f));
  EXPECT_TRUE(lastInstruction("Good job Now go to police Station"));
  frames(1);
  interactAt(4);  // the station: put at the spawn point, not on the checkpoint
  EXPECT_EQ(fatherAt(), glm::vec2(-7.f, 30.f));
  EXPECT_TRUE(lastInstruction("Good To your seat Now"));
  frames(1);

  // Task 5: sits down, and the level is complete two seconds later.
  interactAt(5);
  // He comes from the spawn point at (-7, 30), so only x changes on the way to checkpoint 5.
  EXPECT_EQ(fatherAt(), glm::vec2(5.f, 30.f));
  EXPECT_EQ(anim->currentStateName(), "female_act_sit_on_chair");
  // The same bracketing for the two-second wait: not complete at 1.9 s, complete at 2.1 s.
  seconds(1.9);
  EXPECT_FALSE(gm->levelCompleted());
  seconds(0.2);
  EXPECT_TRUE(gm->levelCompleted());
  EXPECT_EQ(gm->TaskCounter, 5);  // no checkpoint after the last
  EXPECT_FALSE(cp(5)->activeSelf());
}

}  // namespace
}  // namespace od::test
