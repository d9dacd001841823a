// The instruction pop-up, the typing and the mission briefing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/AutoType.h"
#include "game/flow/AutoType1.h"
#include "game/flow/MissionUI.h"
#include "game/flow/Preferences.h"
#include "game/flow/RunTimeInst.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Frames of 0.05 s, so a letter takes one frame and then four more for its 0.2 s pause.
constexpr float kStep = 0.05f;
// One frame for the letter plus 0.2 / 0.05 = 4 for its pause. Letter n, counted from 0, therefore
// appears at frame 5n.
constexpr int kFramesPerLetter = 5;

// The pop-up as the play scene has it, closed, and the briefing of level 2, open.
class Instructions : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Preferences::DropInstance();
    // Stored before the briefing starts, because the briefing picks its text by level: level 2
    // takes the second entry of missions.
    Preferences::Instance().Level(2);
    popUp = make("Instruction");
    image = popUp->addComponent<Image>();
    image->setEnabled(false);
    inst = popUp->addComponent<RunTimeInst>();
    label = make("Text", popUp);
    text = label->addComponent<Text>();
    typer = label->addComponent<AutoType1>();
    typer->setEnabled(false);
    label->setActive(false);

    panel = make("Briefing");
    briefingText = make("Mission", panel)->addComponent<Text>();
    briefing = make("MissionUI")->addComponent<MissionUI>();
    briefing->panelMission = panel;
    briefing->txtMission = briefingText;
    briefing->missions = {"Level one's job.", "Level two's job."};
    // The first frame starts the briefing, which stops the time scale. A test that needs the
    // typing or the closing to advance must call closeBriefing() first.
    frames(1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::DropInstance();
  }
  void step(int n) { frames(n, kStep); }
  void closeBriefing() { briefing->btnCloseBriefing(); }
  // The pop-up object itself stays active both open and closed; what changes is its image, its
  // label and the typer. Checking all of them catches a half-closed pop-up, which is neither
  // open() nor closed().
  bool open() const {
    return image->enabled() && label->activeSelf() && typer->enabled() && popUp->activeSelf();
  }
  bool closed() const {
    return !image->enabled() && !label->activeSelf() && !typer->enabled() && popUp->activeSelf();
  }

  GameObject* popUp = nullptr;
  Image* image = nullptr;
  RunTimeInst* inst = nullptr;
  GameObject* label = nullptr;
  Text* text = nullptr;
  AutoType1* typer = nullptr;
  GameObject* panel = nullptr;
  Text* briefingText = nullptr;
  MissionUI* briefing = nullptr;
};

TEST_F(Instructions, TheBriefingOpensWithTheLevelsTextAndHoldsPlay) {
  EXPECT_EQ(MissionUI::instance.get(), briefing);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(briefingText->text, "Level two's job.");
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
  closeBriefing();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
  briefing->btnOpenBriefing();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
  // Closing it resumes play even when play was paused underneath.
  engine->time().setTimeScale(0.f);
  closeBriefing();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
}

TEST_F(Instructions, ALevelWithoutBriefingTextSaysSoAndStillHoldsPlay) {
  // The second briefing has an empty missions list, so level 3 has no entry to show. The label
  // must then keep what it had, which the marker text "before" proves.
  Preferences::Instance().Level(3);
  GameObject* other = make("Other");
  auto* second = other->addComponent<MissionUI>();
  second->panelMission = panel;
  second->txtMission = briefingText;
  briefingText->text = "before";
  frames(1);
  EXPECT_TRUE(Log::seen("MissionUI: no briefing text for level 3"));
  EXPECT_EQ(briefingText->text, "before");
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.f);
}

TEST_F(Instructions, EveryLetterTakesAFrameAndThenItsPauseTheLastOneIncluded) {
  closeBriefing();
  const std::string message = "Go To market";
  text->text = message;
  label->setActive(true);
  // Enabling the typer takes the text already in the label as its message, so the text has to be
  // set first.
  typer->setEnabled(true);  // the first letter goes out at once
  std::vector<std::string> seen{text->text};
  const int total = static_cast<int>(message.size()) * kFramesPerLetter;
  // Twelve letters take 60 frames; the three extra ones check that nothing changes once the typing
  // is over.
  for (int i = 0; i < total + 3; ++i) {
    // The last letter is out at frame 55, but typing() holds the message until its pause ends, so
    // it is first empty at frame 60.
    EXPECT_EQ(typer->typing().empty(), i >= total) << "frame " << i;
    step(1);
    seen.push_back(text->text);
  }
  for (std::size_t f = 0; f < seen.size(); ++f) {
    // Frames 0 to 4 show one letter, frame 5 the second, frame 55 the twelfth. From frame 60 the
    // sum gives 13, which the min holds at the message's length.
    std::size_t letters = std::min(message.size(), f / kFramesPerLetter + 1);
    EXPECT_EQ(seen[f], message.substr(0, letters)) << "frame " << f;
  }
}

TEST_F(Instructions, ShowInstTypesTheTextLogsItAndClosesAfterItsTime) {
  closeBriefing();
  inst->ShowInst("Go To market", 8);
  EXPECT_TRUE(open());
  EXPECT_EQ(text->text, "G");
  // ShowInst writes the message to the briefing's label as well, whole and at once, while the
  // pop-up is still at its first letter.
  EXPECT_EQ(briefingText->text, "Go To market");
  EXPECT_EQ(Log::history().back(), "Instruction: Go To market");
  step(12 * kFramesPerLetter);
  EXPECT_EQ(text->text, "Go To market");
  // 8 s are 160 frames and 60 have gone by, so this runs 99 and leaves the closing frame for the
  // next step.
  step(8 * 20 - 12 * kFramesPerLetter - 1);  // just short of 8 s
  EXPECT_TRUE(open());
  step(1);
  EXPECT_TRUE(closed());
}

TEST_F(Instructions, ALaterInstructionNeitherRetypesNorPutsOffTheEarlierClose) {
  closeBriefing();
  const std::string first = "ABCDEFGHIJKLMNOPQRST";
  inst->ShowInst(first, 8);
  // Letters appear at frames 0, 5, 10 and 15; the fifth is due at frame 20.
  step(18);  // four letters out, the fifth due in two frames
  ASSERT_EQ(text->text, "ABCD");
  inst->ShowInst("Second", 8);
  EXPECT_EQ(text->text, "Second");  // set at once, not typed again
  EXPECT_EQ(briefingText->text, "Second");
  // The twentieth letter is due at frame 19 * 5 = 95, which is 77 frames on from frame 18.
  step(19 * kFramesPerLetter - 18);                   // the first message's last letter
  EXPECT_EQ(text->text, "Second" + first.substr(4));  // the first typing ran on
  // 160 - 95 - 1 = 64 frames bring the count to 159, one short of the first call's close.
  step(8 * 20 - 19 * kFramesPerLetter - 1);           // just short of 8 s after the first call
  EXPECT_TRUE(open());
  step(1);
  EXPECT_TRUE(closed());
  // The second call came at frame 18, so its close falls at frame 178. "Third" opens at frame 160
  // and is shut 18 frames later, although it asked for 8 s.
  inst->ShowInst("Third", 8);  // the second call's close is still to come
  step(20);
  EXPECT_TRUE(closed());
  EXPECT_TRUE(Log::seen("Instruction: Second"));
}

TEST_F(Instructions, NoTimeClosesOnTheNextFrameAndAnEmptyTextShowsNothing) {
  closeBriefing();
  // Zero and a negative time must behave alike: open at once, closed one frame later. The second
  // round also shows that the pop-up can be opened again after such a close.
  for (int time : {0, -3}) {
    SCOPED_TRACE(time);
    inst->ShowInst("Quick", time);
    EXPECT_TRUE(open());
    step(1);
    EXPECT_TRUE(closed());
  }
  inst->ShowInst("", 2);
  EXPECT_TRUE(open());
  EXPECT_EQ(text->text, "");
  step(40);
  EXPECT_TRUE(closed());
  EXPECT_EQ(Log::history().back(), "Instruction: ");
}

TEST_F(Instructions, WhileTheBriefingIsOpenAnInstructionStandsStill) {
  inst->ShowInst("Go To market", 8);
  // With the time scale at 0 neither the typing nor the closing time advances, however many frames
  // run.
  for (int i = 0; i < 400; ++i) step(1);  // 20 s of real frames
  EXPECT_EQ(text->text, "G");
  EXPECT_TRUE(open());
  closeBriefing();
  // The full 8 s are still to run once the briefing closes: 159 frames leave the pop-up open with
  // its text complete, and the next one shuts it.
  step(8 * 20 - 1);
  EXPECT_TRUE(open());
  EXPECT_EQ(text->text, "Go To market");
  step(1);
  EXPECT_TRUE(closed());
}

TEST_F(Instructions, TheLogLineKeepsTheTextAsShownOnOneLine) {
  closeBriefing();
  inst->ShowInst("|Good job Take thief to police station ", 6);
  EXPECT_EQ(Log::history().back(), "Instruction: |Good job Take thief to police station ");
  // A line break is logged as the four characters \x0a, so one instruction stays one log line.
  inst->ShowInst("two\nlines", 6);
  EXPECT_EQ(Log::history().back(), "Instruction: two\\x0alines");
}

TEST_F(Instructions, AutoTypeTypesAGivenMessageIntoAGivenLabelAndKeepsIt) {
  closeBriefing();
  auto* typist = make("Typist")->addComponent<AutoType>();
  Text* target = make("Target")->addComponent<Text>();
  target->text = "old";
  typist->typeText(*target, "Héllo");  // a letter outside ASCII goes out whole
  EXPECT_EQ(target->text, "H");
  // The second letter takes two bytes in UTF-8. Typing byte by byte would show half of it here.
  step(kFramesPerLetter);
  EXPECT_EQ(target->text, "Hé");
  step(3 * kFramesPerLetter);
  EXPECT_EQ(target->text, "Héllo");
  step(2 * kFramesPerLetter);
  // Unlike the pop-up's typer, this one still returns its message from typing() after the last
  // pause has ended.
  EXPECT_EQ(typist->typing(), "Héllo");
}

}  // namespace
}  // namespace od::test
