#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/ui/MinimapView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

void expectAt(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 200 x 200 panel (canvas units are screen pixels here) at 0.5 m per unit, so it shows 50 m
// each way; the player stands at (10, 0, 10) facing +z.
class Minimap : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* canvas = make("HUD");
    canvas->addComponent<Canvas>();
    GameObject* panel = make("Map", canvas);
    auto* rt = panel->addComponent<RectTransform>();
    rt->sizeDelta = {200, 200};
    player = make("Player");
    player->transform().setPosition({10, 0, 10});
    view = panel->addComponent<MinimapView>();
    view->player = &player->transform();
    view->metresPerPixel = 0.5f;
  }
  MinimapMarker* marker(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject* go = make(name, parent);
    go->transform().setPosition(at);
    return go->addComponent<MinimapMarker>();
  }
  // The names of the shown markers' objects.
  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    for (const MinimapView::Dot& d : view->dots()) names.push_back(d.marker->name());
    return names;
  }
  GameObject* player = nullptr;
  MinimapView* view = nullptr;
};

TEST_F(Minimap, ShowsEveryActiveMarkerWhereItLies) {
  marker("Checkpoint", {30, 0, 10})->color = {1, 0, 0, 1};
  marker("Shop", {10, 0, -10});
  frames(1);
  ASSERT_EQ(view->dots().size(), 2u);
  expectAt(view->dots()[0].position, {40, 0});
  expectAt(view->dots()[1].position, {0, -40});

  // The dot is a UI object of its own, drawn in the marker's colour.
  const MinimapView::Dot& dot = view->dots()[0];
  EXPECT_EQ(dot.object->name, "Marker");
  expectAt(dot.object->getComponent<RectTransform>()->anchoredPosition, {40, 0});
  const UIRect screen = engine->ui().screenRect(*dot.object);
  expectAt(screen.center(), {640 + 40, 360});
  bool drawnRed = false;
  for (const UISystem::DrawItem& item : engine->ui().drawList(*scene))
    drawnRed =
        drawnRed || (item.object == dot.object && item.image->color == glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(drawnRed);

  // The map follows the player.
  player->transform().setPosition({30, 0, 10});
  frames(1);
  expectAt(view->dots()[0].position, {0, 0});
}

TEST_F(Minimap, TheFlagOrAnInactiveObjectHidesAMarker) {
  MinimapMarker* used = marker("Used", {12, 0, 10});
  GameObject* level = make("Level2");
  marker("Elsewhere", {14, 0, 10}, level);
  MinimapMarker* off = marker("Disabled", {16, 0, 10});
  marker("Next", {18, 0, 10});
  frames(1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Used", "Elsewhere", "Disabled", "Next"}));

  used->active = false;     // the checkpoint has served
  level->setActive(false);  // a parent switched off
  off->setEnabled(false);   // the component itself
  frames(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"Next"});
  int drawnMarkers = 0;
  for (const UISystem::DrawItem& item : engine->ui().drawList(*scene))
    drawnMarkers += item.object->name == "Marker";
  EXPECT_EQ(drawnMarkers, 1) << "spare dots are switched off, not drawn";

  level->setActive(true);
  frames(1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Next", "Elsewhere"}));
}

TEST_F(Minimap, ThePlayersDotShowsWhereItIsAndWhereItHeads) {
  frames(1);
  ASSERT_TRUE(view->showsPlayer());
  expectAt(view->playerPosition(), {0, 0});
  auto tick = [&] {
    return view->playerDot()
        ->transform()
        .getChild(0)
        ->gameObject()
        .getComponent<RectTransform>()
        ->anchoredPosition;
  };
  expectAt(tick(), {0, 14 * 0.75f});  // facing +z: the tick is above the dot

  player->transform().setEulerAngles({0, 90, 0});  // facing +x
  frames(1);
  EXPECT_NEAR(view->playerHeading(), 90.f, 1e-3f);
  expectAt(tick(), {14 * 0.75f, 0});

  // A fixed map: the player's dot moves instead.
  view->followPlayer = false;
  view->centre = {0, 0};
  frames(1);
  expectAt(view->playerPosition(), {20, 20});
  expectAt(view->playerDot()->getComponent<RectTransform>()->anchoredPosition, {20, 20});

  // Drawn over the marker dots, even over those made later.
  marker("Late", {10, 0, 10});
  frames(1);
  const auto items = engine->ui().drawList(*scene);
  EXPECT_EQ(items.back().object->name, "Heading");
  EXPECT_EQ(items[items.size() - 2].object->name, "Player");

  view->player = nullptr;
  frames(1);
  EXPECT_FALSE(view->showsPlayer());
}

TEST_F(Minimap, HeadingUpTurnsTheMapWithThePlayer) {
  view->rotateWithPlayer = true;
  player->transform().setEulerAngles({0, 90, 0});  // facing +x
  marker("Ahead", {30, 0, 10});
  marker("Right", {10, 0, 0});  // facing +x, -z is on the right
  frames(1);
  expectAt(view->dots()[0].position, {0, 40});
  expectAt(view->dots()[1].position, {20, 0});
  EXPECT_EQ(view->playerDot()
                ->transform()
                .getChild(0)
                ->gameObject()
                .getComponent<RectTransform>()
                ->anchoredPosition,
            glm::vec2(0, 14 * 0.75f));
}

TEST_F(Minimap, MarkersBeyondThePanelArePinnedToItsEdgeOrHidden) {
  marker("FarEast", {210, 0, 10})->size = 10;       // 400 units right
  marker("FarNorthEast", {60, 0, 110})->size = 10;  // (100, 200): the top edge is nearer
  marker("Inside", {20, 0, 10})->size = 10;
  frames(1);
  ASSERT_EQ(view->dots().size(), 3u);
  expectAt(view->dots()[0].position, {95, 0});  // half the panel less half the dot
  EXPECT_TRUE(view->dots()[0].onEdge);
  expectAt(view->dots()[1].position, {47.5f, 95});
  EXPECT_FALSE(view->dots()[2].onEdge);

  view->clampToEdge = false;
  frames(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"Inside"});
}

TEST_F(Minimap, BadSettingsShowSomethingSensibleAndSaySoOnce) {
  marker("Spot", {12, 0, 10});
  view->metresPerPixel = 0.f;
  frames(3);
  expectAt(view->dots()[0].position, {2, 0});  // drawn at 1 m per unit
  EXPECT_EQ(std::count_if(Log::history().begin(), Log::history().end(),
                          [](const std::string& l) {
                            return l.find("metresPerPixel must be above 0") != std::string::npos;
                          }),
            1);

  // Not under a canvas: nothing shown, one line.
  GameObject* loose = make("LooseMap");
  auto* lost = loose->addComponent<MinimapView>();
  lost->player = &player->transform();
  frames(2);
  EXPECT_TRUE(lost->dots().empty());
  EXPECT_FALSE(lost->showsPlayer());
  EXPECT_TRUE(Log::seen("MinimapView on /LooseMap: not laid out on a canvas"));
}

}  // namespace
}  // namespace od::test
