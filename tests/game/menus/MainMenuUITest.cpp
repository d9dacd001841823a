/*
 * Runs visits to the main menu and checks what its start resets, how it counts visits towards the
 * rating prompt, and what its buttons do. Every visit makes a new scene but keeps the fixture's
 * store and services, so the count carries over from one to the next. Results are read from the
 * log, the audio play counts, the opened addresses and the pending scene load.
 */
#include "game/menus/MainMenuUI.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/menus/MenuFixture.h"
#include "game/menus/StoreLinks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace od::test {
namespace {

constexpr const char* kClick = "ui/click.wav";

// Compares whole lines, so looking for "2" does not also count a line reading "12".
int linesReading(const std::string& text) {
  const auto& h = Log::history();
  return static_cast<int>(std::count(h.begin(), h.end(), text));
}

// One visit of the main menu: a new scene with the menu, its loading overlay (shown, as the
// scene might leave it) and its promo icon (hidden), then the frame that starts it.
class MainMenuUITest : public MenuFixture {
 protected:
  // The fields are set before the frame because the menu uses them when it starts. The pointers
  // are good until the next visit, which replaces the scene.
  MainMenuUI* visit() {
    newScene("MainMenu");
    GameObject* root = make("MainMenu");
    loading = make("TemporaryLoading", root);
    promo = make("PromoIcon", root);
    promo->setActive(false);
    menu = root->addComponent<MainMenuUI>();
    menu->BtnClickClip = AudioClip{kClick};
    menu->TemporaryLoading = loading;
    menu->PromoIcon = promo;
    frames(1);
    return menu;
  }

  MainMenuUI* menu = nullptr;
  GameObject* loading = nullptr;
  GameObject* promo = nullptr;
};

TEST_F(MainMenuUITest, StartComingBackFromAPausedGame) {
  // Clock and audio are left as a paused game would leave them, so the checks below prove the menu
  // undoes both.
  Env::time().setTimeScale(0.f);
  audio.setPause(true);

  visit();

  ASSERT_NE(menu->clickSource(), nullptr);
  EXPECT_EQ(menu->gameObject().getComponent<AudioSource>(), menu->clickSource());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(promo->activeSelf());
  EXPECT_FLOAT_EQ(Env::time().timeScale(), 1.f);
  EXPECT_FALSE(audio.paused());
  // A fresh store counts from 1, so the first visit stores and logs 2.
  EXPECT_EQ(Preferences::Instance().RateUs(), 2);
  EXPECT_EQ(Env::store().getInt("rateUs", -1), 2);
  EXPECT_EQ(linesReading("2"), 1);
  EXPECT_FALSE(Log::seen("in rateus"));
}

TEST_F(MainMenuUITest, RatingPromptComesOnEveryEighthCount) {
  std::vector<int> promptedOn;
  // The loop never writes the count itself: each visit raises the stored value by one, and start
  // is the value before that visit. Starts 7 and 15 give counts 8 and 16, the multiples of eight
  // within sixteen visits.
  for (int start = 1; start <= 16; ++start) {
    Log::clearHistory();
    visit();
    const int count = start + 1;
    EXPECT_EQ(Env::store().getInt("rateUs", -1), count) << "start " << start;
    EXPECT_EQ(linesReading(std::to_string(count)), 1) << "start " << start;
    const int prompts = linesReading("in rateus");
    EXPECT_LE(prompts, 1);
    if (prompts) promptedOn.push_back(start);
  }
  EXPECT_EQ(promptedOn, (std::vector<int>{7, 15}));
}

TEST_F(MainMenuUITest, CountAtItsLimitDoesNotWrapAround) {
  // One more increment would overflow a signed int, so the count must stay where it is and the log
  // must say so. The value is still logged once, like any other count.
  Env::store().setInt("rateUs", std::numeric_limits<int>::max());
  visit();
  EXPECT_EQ(Preferences::Instance().RateUs(), std::numeric_limits<int>::max());
  EXPECT_EQ(linesReading(std::to_string(std::numeric_limits<int>::max())), 1);
  EXPECT_TRUE(Log::seen("rateUs count is at its limit"));
}

TEST_F(MainMenuUITest, PlayShowsTheOverlayAndOpensTheLevelSelection) {
  emptyScenes({"MainMenu", "LevelSelection"});
  visit();

  menu->btn_Play();

  EXPECT_EQ(audio.playCount(kClick), 1);
  EXPECT_TRUE(loading->activeSelf());
  // The load is requested within the press and carried out by the next frame, so the overlay is up
  // before the scene changes.
  EXPECT_TRUE(engine->scenes().loadPending());
  frames(1);
  EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(MainMenuUITest, StoreButtonsClickAndOpenTheirPage) {
  struct Case {
    const char* name;
    // A member pointer lets both buttons share the same checks.
    void (MainMenuUI::*press)();
    std::string url;
  };
  const Case cases[] = {
      {"btn_More_Fun", &MainMenuUI::btn_More_Fun, StoreLinks::MoreGames()},
      {"btn_rate_Now", &MainMenuUI::btn_rate_Now, StoreLinks::ThisGame()},
  };
  visit();
  int clicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::invoke(c.press, menu);
    // Play counts add up over the single visit, so the expected number grows by one with each row.
    EXPECT_EQ(audio.playCount(kClick), ++clicks);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(os.openedUrls().empty());
    EXPECT_EQ(os.openedUrls().back(), c.url);
    EXPECT_FALSE(engine->scenes().loadPending());
  }
  // If both addresses were equal, two swapped buttons would pass the rows above.
  EXPECT_NE(cases[0].url, cases[1].url);
}

}  // namespace
}  // namespace od::test
