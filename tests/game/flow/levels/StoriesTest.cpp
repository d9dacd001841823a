// Every level's story played from its first checkpoint to its last: the instructions each task
// shows, in order, what it leaves switched on and off, and where the level is complete.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelStage.h"

namespace od::test {
namespace {

using G = GameManager;
using Task = LevelStage::Task;

// One level's playthrough, used as the parameter of one test. Level 6, for example, is two tasks:
// task 0 shows one instruction and leaves policectrl off and realpolicecar on, then task 1 goes
// through DriveOutCar, shows no instruction, leaves father on and completes the level.
struct Story {
  // Passed to stageLevel and also used to build the test's name, so a level may stand in the table
  // once. Levels 2 to 20 have a row; level 1 has none.
  int level;
  // In the order they are played, numbered from 0 without gaps. Each entry gives the task's
  // number, the GameManager method that starts it or nullptr, the expected instructions, the
  // expected switches as names marked + for on and - for off, and true where the level completes.
  // Completion need not come last: level 7 completes at task 1 and still plays tasks 2 to 5, while
  // levels 2, 3, 4 and 17 have no completing task. The instruction texts are expected values, so
  // their spelling, double spaces and trailing blanks are not prose to tidy.
  std::vector<Task> tasks;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Story. Without it a failing parameter would be printed as raw bytes; with it the message reads
// "level 7".
void PrintTo(const Story& s, std::ostream* os) {
  *os << "level " << s.level;
}

// The tasks of a level that begin by getting into or out of a car are played so.
const std::vector<Story> kStories{
    {2,
     {{0,
       nullptr,
       {"hey officer here is picture of car go and crash this car",
        "Go To parking and pick your car"},
       ""},
      {1,
       &G::DriveCartwo,
       {"Car is shown on map Go hit them and stop the car"},
       "-father -policestationcar"}}},
    {3,
     {{0,
       nullptr,
       {"Now your duty is  here Wait here Some Officer take prisenor you will have to give duty "
        "here"},
       "+cutscene"}}},
    {4,
     {{0,
       &G::DriveCartwo,
       {"Go To the bank Cash Van is waiting for you"},
       "-father -policestationcar"},
      {1,
       nullptr,
       {"Good Job follow Cash Van and maintain a good distance otherwise you will lose "},
       "-cashcardummy +realcashcar"}}},
    {5,
     {{0,
       &G::DriveCartwo,
       {"Go to Home your wife is waiting for you outside your house"},
       "-father -policestationcarpark"},
      {1, &G::DriveOutCar2, {"Good Job officer Take your wife to Supermarket"}, "+father"},
      {2, nullptr, {"Good Job Now go inside"}, "+marketcarpark +wifemarket"},
      {3, nullptr, {"pick items  pointed by arrow "}, "+TaskObjects[2]"},
      {4, nullptr, {"Good Job "}, "+DummyFood1 -TaskObjects[2]"},
      {5, nullptr, {"pick items  pointed by arrow "}, "+TaskObjects[4]"},
      {6, nullptr, {}, "+DummyFood2 -TaskObjects[4]", true}}},
    {6,
     {{0, nullptr, {"|Good job Take thief to police station "}, "-policectrl +realpolicecar"},
      {1, &G::DriveOutCar, {}, "+father", true}}},
    {7,
     {{0, nullptr, {"Good Job Now go inside and put chair there"}, "+handchair -loungechair"},
      {1, nullptr, {}, "-handchair +roomchair", true},
      {2, nullptr, {}, ""},
      {3,
       nullptr,
       {"Take your brother  to home"},
       "-homeline7.MarketCar -homeline7.bro1 -homeline7.gragecar"},
      {4, nullptr, {}, ""},
      {5, nullptr, {}, "+Level1_script.cutsene2"}}},
    {8,
     {{0, &G::DriveCar, {"drop your wife to parlor "}, "-father -garragecar -wifehouse"},
      {1, &G::DriveOutCar, {"Go to police station "}, "+father +wifeparlor"},
      {2, nullptr, {"Go Inside the meeting room "}, "+policestation_cardummy"},
      {3, nullptr, {}, "", true},
      {4, nullptr, {}, ""},
      {5, nullptr, {}, "+Level1_script.cutsene2 -father"}}},
    {9,
     {{0,
       &G::DriveCartwo,
       {"Go to bank with officers and arrest the robbers "},
       "-father -oficers_policestation -policestationcar"},
      {1,
       &G::DriveOutCar2,
       {"Go inside bank with officers and arrest the robbers "},
       "+bankcar +father +officer_bank"},
      {2, nullptr, {}, "", true},
      {3, nullptr, {}, ""},
      {4, nullptr, {}, ""},
      {5, nullptr, {}, "-father"}}},
    {10,
     {{0,
       &G::DriveCartwo,
       {"Take The robber into car with officers"},
       "-father -oficers_policestation -policestationcar"},
      {1,
       &G::DriveOutCar2,
       {"Good Job Now take the prisoner to helicopter we will move him to other city "},
       "+bankcar +father +officer_bank"},
      {2, nullptr, {}, "", true}}},
    {11,
     {{0,
       &G::DriveCartwo,
       {"Go to the location shown on map"},
       "-father -oficers_policestation -policestationcar"},
      {1, &G::DriveOutCar2, {"Go and resolve the issue"}, "+bankcar +father +officer_bank"},
      {2, nullptr, {"Move from here otherwise we will  take all of you to lockup"}, "", true}}},
    {12,
     {{0, nullptr, {"Sir Come and follow me"}, ""},
      {1, nullptr, {}, "-policeBOSS +policebosschair", true}}},
    {13,
     {{0,
       &G::DriveCartwo,
       {"Go to the location shown on map"},
       "-father -oficers_policestation -policecarpark"},
      {1, nullptr, {"Every thing is undercontrol here go and drop officers"}, ""},
      {2, nullptr, {"Good Job now drop Second officer to location shown"}, "+frstofficer"},
      {3, nullptr, {"Good Now go to police station"}, "+secndofficer"},
      {4, nullptr, {}, "", true}}},
    {14,
     {{0, nullptr, {"Someone Put the bomb in market go diffuse it"}, ""},
      {1, &G::DriveCartwo, {"Go To market"}, "-father -policestationcar"},
      {2, &G::DriveOutCar2, {"Go and diffuse bomb"}, "+father +policecarbombplace"},
      {3, nullptr, {}, "-bombdiffuse", true}}},
    {15,
     {{0,
       nullptr,
       {"Good Job after dinner Go to you bedrrom for sleeping"},
       "-cutsneparent +sleepingwife"},
      {1, nullptr, {}, "-plocctrl +sleepingofficer", true},
      {2, nullptr, {}, ""}}},
    {16,
     {{0, nullptr, {}, "+chairinhand -chairplaced"},
      {1, nullptr, {}, "+chairdrop -chairinhand"},
      {2, nullptr, {}, "+lampinhand -lampplace1"},
      {3, nullptr, {}, "+lampdrop1 -lampinhand"},
      {4, nullptr, {}, "+lampinhand -lampplace2"},
      {5, nullptr, {}, "+lampdrop2 -lampinhand", true}}},
    {17,
     {{0, nullptr, {}, "-gragecar"},
      {1, &G::DriveOutCar, {}, "+MarketCar +father"},
      {2, nullptr, {}, "+cutsene -father"}}},
    {18,
     {{0, nullptr, {}, ""},
      {1, &G::DriveCar, {}, "-father -gragecar"},
      {2, nullptr, {}, "+schoolkids", true}}},
    {19,
     {{0, nullptr, {}, ""},
      {1, &G::DriveCar, {}, "-father -gragecar"},
      {2, nullptr, {}, "+schoolkids", true}}},
    {20, {{0, nullptr, {}, "-gragecar"}, {1, nullptr, {}, ""}, {2, nullptr, {}, "", true}}},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one LevelStage already has.
class Stories : public LevelStage, public ::testing::WithParamInterface<Story> {};

// The log is searched once the whole story has been played, so a skipped step in any task fails
// the level even if the switches came out right. "step skipped" is the ending of the lines TaskRun
// logs for a field, holder or component it cannot find, as TaskRunTest spells them out; changing
// that wording there without changing it here would leave this check passing on nothing. EXPECT
// rather than ASSERT lets one run report each such line.
TEST_P(Stories, EachTaskShowsSwitchesAndCompletesAsTheStoryGoes) {
  // Staging comes first because the tasks are played in the level it sets up; Waits keeps the same
  // order before it reaches a task.
  stageLevel(GetParam().level);
  play(GetParam().tasks);
  // A complete scene logs nothing missing on the way.
  for (const std::string& line : Log::history())
    EXPECT_EQ(line.find("step skipped"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Levels, Stories, ::testing::ValuesIn(kStories), [](const auto& info) {
  // GoogleTest accepts letters, digits and underscores in a parameter name and rejects duplicates,
  // which is why the PrintTo text with its space is not reused and a second row for the same level
  // would stop the run.
  return "Level" + std::to_string(info.param.level);
});

}  // namespace
}  // namespace od::test
