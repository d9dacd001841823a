/*
 * Checks the policy dialog over several launches of the app. Agreeing stores PolicyAgreed in the
 * game's store and hands the consent to the ad service, which keeps it in a file of its own. Both
 * files lie in one folder that lasts for the whole test, so a second launch() sees what the first
 * left. At its start the dialog hides itself if the stored value is 1.
 */
#include "game/promo/PrivacyPolicyController.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/KeyValueStore.h"
#include "platform/services/AdMediation.h"
#include "platform/services/OperatingSystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

namespace fs = std::filesystem;

// The game's store and the ad service's consent on files of a fresh data folder; each launch()
// is a new run of the app: both reopen their files and the dialog's scene starts.
class PrivacyPolicyControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel runs and other tests out of this folder.
    dir = fs::temp_directory_path() / ("od-policy-" + std::to_string(::getpid())) / info->name();
    fs::remove_all(dir);
    Env::setOs(&os);
    launch();
  }
  void TearDown() override {
    // The engine goes first, so components destroyed with it can still reach the services through
    // Env.
    engine.reset();
    Env::setAds(nullptr);
    Env::setOs(nullptr);
    fs::remove_all(dir);
    EngineFixture::TearDown();
  }
  void launch() {
    engine->openStore(dir / "prefs.json");
    // This assignment destroys the previous service, so Env must get the new pointer before
    // another frame runs.
    ads = std::make_unique<AdMediation>();
    ads->setDataFile(dir / "ads-consent.json");
    Env::setAds(ads.get());
    scene = &engine->scenes().setActiveScene(std::make_unique<Scene>("Menu"));
    dialog = make("PrivacyPolicy");
    controller = dialog->addComponent<PrivacyPolicyController>();
    frames(1);
  }
  int storedAgreement() const {
    // A second store on the same file shows what has reached the disk, not what the game's store
    // holds in memory; -1 means nothing is stored.
    KeyValueStore onDisk(dir / "prefs.json");
    return onDisk.getInt("PolicyAgreed", -1);
  }

  fs::path dir;
  OperatingSystem os;
  std::unique_ptr<AdMediation> ads;
  GameObject* dialog = nullptr;
  PrivacyPolicyController* controller = nullptr;
};

TEST_F(PrivacyPolicyControllerTest, AsksOnceAndHidesItselfOnEveryLaterLaunch) {
  EXPECT_TRUE(dialog->activeSelf()) << "first launch: the dialog is shown";
  EXPECT_EQ(storedAgreement(), -1);

  controller->OnClickContinueButton();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(storedAgreement(), 1) << "saved at once, not at the next flush";
  EXPECT_TRUE(ads->consentWasSet());
  EXPECT_TRUE(ads->consentAccepted());

  launch();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_TRUE(ads->consentWasSet()) << "the ad service kept the consent itself";
}

TEST_F(PrivacyPolicyControllerTest, QuitClosesTheAppWithoutStoringAnything) {
  controller->OnClickQuitButton();
  EXPECT_TRUE(os.quitRequested());
  EXPECT_EQ(storedAgreement(), -1);
  EXPECT_FALSE(ads->consentWasSet());

  launch();
  EXPECT_TRUE(dialog->activeSelf()) << "asked again on the next launch";
}

TEST_F(PrivacyPolicyControllerTest, PrivacyButtonOpensThePolicyPageAndTheDialogStays) {
  controller->PrivacyPolicyLink = "https://policy.example.org/onduty";
  controller->OnClickPrivayButton();
  EXPECT_EQ(os.openedUrls(), std::vector<std::string>{"https://policy.example.org/onduty"});
  EXPECT_TRUE(dialog->activeSelf());

  // The default address is one the system will open.
  EXPECT_TRUE(OperatingSystem::isOpenableUrl(PrivacyPolicyController().PrivacyPolicyLink));
}

TEST_F(PrivacyPolicyControllerTest, OnlyAStoredOneCountsAsAgreed) {
  // 2 is non-zero, so a plain truth test of the stored number would hide the dialog and fail here.
  engine->store().setInt("PolicyAgreed", 2);
  // launch() opens the store again from its file, so the value has to be written out first.
  engine->store().flush();
  launch();
  EXPECT_TRUE(dialog->activeSelf());
}

}  // namespace
}  // namespace od::test
