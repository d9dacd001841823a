/*
 * Checks where UI objects land on the screen and in what order they are drawn. RectTransform's
 * placement rule is tested first on a bare component, then through UISystem, which turns the
 * screen size into a canvas scale and carries rects down the hierarchy. Most tests build a small
 * tree with the UILayout helpers and read back rects, draw items or log lines. Changes to
 * components show in the next query, with no update call between. Refused sizes and RawImage's
 * pixel data come last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Each side is compared on its own, so a failure names the coordinate that is off. The tolerance
// absorbs float rounding from scales such as 0.7071; where two results must be identical, the
// tests use EXPECT_EQ on the rects instead.
void ExpectRect(const UIRect& got, const UIRect& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.width, want.width, tol);
  EXPECT_NEAR(got.height, want.height, tol);
}

// Engine fixture with a UISystem of its own and short builders for UI trees. The builders return
// raw pointers to objects in the scene, which the tests use but do not delete.
class UILayout : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Env is handed the address of a fixture member, so it has to be cleared in TearDown before
    // the fixture is destroyed.
    Env::setUi(&ui);
  }
  void TearDown() override {
    // The base is torn down while Env still points at ui, so anything that asks Env for the UI
    // during that step still finds it.
    EngineFixture::TearDown();
    Env::setUi(nullptr);
  }
  RectTransform* rect(const std::string& name, GameObject* parent) {
    return make(name, parent)->addComponent<RectTransform>();
  }
  // Anchors on the parent's opposite corners make the size the parent's plus sizeDelta. Taking off
  // twice the inset leaves one inset on each side, as the pivot stays at the centre: {100, 100} in
  // a 1280x720 canvas gives 1080x520 at 100,100.
  RectTransform* stretch(const std::string& name, GameObject* parent, glm::vec2 inset = {0, 0}) {
    RectTransform* rt = rect(name, parent);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = -2.f * inset;
    return rt;
  }
  GameObject* canvas(const std::string& name, int order = 0, GameObject* parent = nullptr) {
    GameObject* go = make(name, parent);
    go->addComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // Asks for a new draw list on each call, so it reflects changes made since the last one. Names
  // come out back to front: the first is drawn first and lies lowest.
  std::vector<std::string> drawnNames() {
    std::vector<std::string> names;
    for (const auto& item : ui.drawList(*scene)) names.push_back(item.object->name);
    return names;
  }
  // Starts at 1280x720, which gives a default canvas a scale of 1 until a test calls
  // setScreenSize.
  UISystem ui;
};

// One placement example: the parent rect, the RectTransform fields and the rect they must give.
// Rows are filled in by position, so a change to the order of these members has to be carried into
// each row below.
struct PlaceCase {
  const char* name;
  UIRect parent;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  UIRect want;
};
// GoogleTest finds this overload through the namespace of the type and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class UIPlacement : public ::testing::TestWithParam<PlaceCase> {};

// On each axis the size is the anchor span times the parent's size, plus sizeDelta. The pivot
// point lies at the pivot's fraction of the anchor span, moved by anchoredPosition, and the rect
// starts pivot times size before that point.
TEST_P(UIPlacement, AnchorsPivotAndSizeDeltaPlaceTheRect) {
  const PlaceCase& p = GetParam();
  RectTransform rt;  // the rule needs no scene
  rt.anchorMin = p.anchorMin;
  rt.anchorMax = p.anchorMax;
  rt.pivot = p.pivot;
  rt.sizeDelta = p.sizeDelta;
  rt.anchoredPosition = p.anchoredPosition;
  ExpectRect(rt.rectIn(p.parent), p.want);
}

// The sides differ, so mixing up width and height would show in the result.
constexpr UIRect kParent{0, 0, 200, 100};
// RightHalfShrunkLeftPivot on x: the anchors span 100 to 200, so the width is 100 - 20 = 80, and
// the left pivot moved by 5 puts x at 105. TopRightPivot has both anchors on the corner, so x is
// 200 - 10 - 50 = 140 and y is 100 - 10 - 20 = 70. Case names become part of the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UIPlacement,
                         ::testing::Values(PlaceCase{"Defaults",
                                                     kParent,
                                                     {.5f, .5f},
                                                     {.5f, .5f},
                                                     {.5f, .5f},
                                                     {100, 100},
                                                     {0, 0},
                                                     {50, 0, 100, 100}},
                                           PlaceCase{"StretchFills",
                                                     {10, 20, 200, 100},
                                                     {0, 0},
                                                     {1, 1},
                                                     {.5f, .5f},
                                                     {0, 0},
                                                     {0, 0},
                                                     {10, 20, 200, 100}},
                                           PlaceCase{"BottomLeftCorner",
                                                     kParent,
                                                     {0, 0},
                                                     {0, 0},
                                                     {0, 0},
                                                     {30, 40},
                                                     {10, 20},
                                                     {10, 20, 30, 40}},
                                           PlaceCase{"TopRightPivot",
                                                     kParent,
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {50, 20},
                                                     {-10, -10},
                                                     {140, 70, 50, 20}},
                                           PlaceCase{"RightHalfShrunkLeftPivot",
                                                     kParent,
                                                     {.5f, 0},
                                                     {1, 1},
                                                     {0, .5f},
                                                     {-20, 0},
                                                     {5, 0},
                                                     {105, 0, 80, 100}},
                                           PlaceCase{"TopBarStretchedAcross",
                                                     kParent,
                                                     {0, 1},
                                                     {1, 1},
                                                     {.5f, 1},
                                                     {-20, 30},
                                                     {0, 0},
                                                     {10, 70, 180, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The match value goes into matchWidthOrHeight: 0 follows the width, 1 the height, and values
// between blend the two.
struct ScreenCase {
  const char* name;
  int width, height;
  float match;
  float scale;
  UIRect corner;  // screen pixels of a 100x50 box 10 units in from the top-right of an inset panel
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// UILayout already brings in GoogleTest's Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class UICanvasScaling : public UILayout, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UICanvasScaling, NestedRectsFollowTheScreen) {
  const ScreenCase& p = GetParam();
  GameObject* c = canvas("Canvas");
  c->getComponent<Canvas>()->matchWidthOrHeight = p.match;
  RectTransform* panel = stretch("Panel", c, {20, 20});
  RectTransform* corner = rect("Corner", &panel->gameObject());
  // With anchors and pivot all at {1, 1}, the box's own top-right corner is tied to the panel's
  // and then moved 10 units left and down.
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  corner->sizeDelta = {100, 50};
  corner->anchoredPosition = {-10, -10};
  ui.setScreenSize(p.width, p.height);

  EXPECT_NEAR(ui.scaleOf(*c->getComponent<Canvas>()), p.scale, 1e-4);
  ExpectRect(ui.screenRect(corner->gameObject()), p.corner);
  ExpectRect(ui.screenRect(*c), {0, 0, float(p.width), float(p.height)});
  // In canvas units the box keeps its authored size.
  UIRect local = corner->rect();
  EXPECT_NEAR(local.width, 100.f, 1e-3);
  EXPECT_NEAR(local.height, 50.f, 1e-3);
  // The panel's size in units is the screen divided by the scale, less 20 on each side, so it
  // varies with the screen's shape while the corner box does not.
  ExpectRect(panel->rect(), {20, 20, p.width / p.scale - 40, p.height / p.scale - 40});
}

// The box's right and top edges lie 20 + 10 = 30 units inside the screen. In WideMatchWidth the
// scale is 1920 / 1280 = 1.5, so x is 1920 - 45 - 150 = 1725 and y is 720 - 45 - 75 = 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, UICanvasScaling,
    ::testing::Values(
        ScreenCase{"Reference", 1280, 720, .5f, 1.f, {1150, 640, 100, 50}},
        ScreenCase{"Double", 2560, 1440, .5f, 2.f, {2300, 1280, 200, 100}},
        ScreenCase{"WideMatchWidth", 1920, 720, 0.f, 1.5f, {1725, 600, 150, 75}},
        ScreenCase{"WideMatchHeight", 1920, 720, 1.f, 1.f, {1790, 640, 100, 50}},
        // Half the width, the same height: the ratios 0.5 and 1 meet at 2^-0.5 in log space.
        ScreenCase{"NarrowHalfway",
                   640,
                   720,
                   .5f,
                   0.70710678f,
                   {548.0761f, 663.4315f, 70.7107f, 35.3553f}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty UIRect is the answer both when a plain object interrupts the chain of rects and when
// there is no canvas above.
TEST_F(UILayout, ObjectsOutsideAnUnbrokenRectChainAreNotLaidOut) {
  GameObject* c = canvas("Canvas");
  GameObject* loose = make("Loose", c);  // no RectTransform
  RectTransform* under = rect("Under", loose);
  under->gameObject().addComponent<Image>();
  RectTransform* orphan = rect("Orphan", nullptr);  // no canvas at all

  // Starts out non-null, so the null check below proves that canvasSpaceRect clears it when there
  // is no layout.
  const Canvas* in = c->getComponent<Canvas>();
  EXPECT_EQ(ui.canvasSpaceRect(under->gameObject(), &in), UIRect{});
  EXPECT_EQ(in, nullptr);
  EXPECT_EQ(ui.screenRect(orphan->gameObject()), UIRect{});
  EXPECT_EQ(orphan->rect(), UIRect{});
  EXPECT_TRUE(drawnNames().empty());
}

// Canvases are sorted by sortingOrder, with hierarchy order breaking ties, and each one is walked
// parent first, then children in sibling order. So Menu (0) comes first, then Popup (0, later),
// then Hud (2), although Hud was created before them.
TEST_F(UILayout, DrawListFollowsCanvasOrderHierarchyAndGroups) {
  GameObject* hud = canvas("Hud", 2);
  stretch("Bar", hud)->gameObject().addComponent<Image>();
  GameObject* menu = canvas("Menu", 0);
  GameObject* panel = &stretch("Panel", menu, {100, 100})->gameObject();
  panel->addComponent<Image>()->color = {0, 0, 1, 1};
  GameObject* group = &stretch("Group", panel)->gameObject();
  group->addComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = &stretch("Inner", group)->gameObject();
  inner->addComponent<CanvasGroup>()->alpha = 0.5f;
  stretch("Label", inner)->gameObject().addComponent<Text>()->text = "Hi";
  GameObject* btn = &rect("Btn", menu)->gameObject();
  btn->addComponent<Image>();
  auto* b = btn->addComponent<Button>();
  b->interactable = false;
  GameObject* hidden = &rect("Hidden", menu)->gameObject();
  hidden->addComponent<Image>();
  hidden->setActive(false);
  rect("Bare", menu);  // laid out but nothing to draw
  // A canvas inside another draws as its own, after its parent's (same order, later in the tree).
  GameObject* popup = canvas("Popup", 0, menu);
  stretch("PopupImage", popup)->gameObject().addComponent<Image>();

  auto items = ui.drawList(*scene);
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.object->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Label", "Btn", "PopupImage", "Bar"}));
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FLOAT_EQ(items[0].alpha, 1.f);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.25f) << "alpha multiplies down nested groups";
  EXPECT_NE(items[1].text, nullptr);
  EXPECT_EQ(items[1].image, nullptr);
  ExpectRect(items[0].rect, {100, 100, 1080, 520});
  EXPECT_EQ(items[0].rect, ui.screenRect(*panel));
  // The Button on the same object decides the tint of the image: with interactable off it is
  // disabledColor.
  EXPECT_EQ(items[2].tint, b->disabledColor);
  EXPECT_EQ(items[4].canvas, hud->getComponent<Canvas>());

  // A disabled canvas drops what it holds, so Bar goes. Popup at -1 now sorts before Menu at 0: a
  // nested canvas can be drawn beneath the one that contains it.
  hud->getComponent<Canvas>()->setEnabled(false);
  popup->getComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"PopupImage", "Panel", "Label", "Btn"}));
}

// A bad screen size leaves the former one in force; a bad reference resolution falls back to a
// scale of 1.
TEST_F(UILayout, BadSizesAreRefusedWithOneLine) {
  ui.setScreenSize(0, 720);
  EXPECT_TRUE(Log::seen("UI: refused screen size 0x720"));
  EXPECT_EQ(ui.screenWidth(), 1280);
  EXPECT_EQ(ui.screenHeight(), 720);

  Canvas* c = canvas("Broken")->getComponent<Canvas>();
  c->referenceResolution = {0, 720};
  // Cleared so that the count below holds only what the two scaleOf calls log: the problem is
  // reported once, not at each query.
  Log::clearHistory();
  EXPECT_FLOAT_EQ(ui.scaleOf(*c), 1.f);
  EXPECT_FLOAT_EQ(ui.scaleOf(*c), 1.f);
  EXPECT_EQ(Log::history().size(), 1u);
  EXPECT_TRUE(Log::seen("Canvas /Broken: referenceResolution must be positive"));
}

TEST_F(UILayout, RawImageTakesDecodedPicturesOfTheRightSize) {
  auto* raw = rect("Thumb", canvas("Canvas"))->gameObject().addComponent<RawImage>();
  EXPECT_FALSE(raw->hasPixels());
  // A picture takes four bytes per pixel: 2 * 2 * 4 = 16.
  raw->setPixels(2, 2, std::vector<std::uint8_t>(16, 255));
  EXPECT_TRUE(raw->hasPixels());
  EXPECT_EQ(raw->pixelWidth(), 2);
  EXPECT_EQ(raw->textureVersion(), 1u);

  // A picture whose data does not match its size, or a size that would overflow, is refused.
  raw->setPixels(3, 2, std::vector<std::uint8_t>(16, 0));
  // -2 * -2 * 4 is also 16, so the byte count alone would accept this size and the sign matters.
  // In the next call 65536 * 65536 * 4 is 2^34, which wraps to 0 in 32 bits and would match the
  // empty vector.
  raw->setPixels(-2, -2, std::vector<std::uint8_t>(16, 0));
  raw->setPixels(1 << 16, 1 << 16, {});
  EXPECT_TRUE(Log::seen("RawImage /Canvas/Thumb: refused a 3x2 picture with 16 bytes"));
  // A refused call leaves version, size and pixels as they were. The version counts accepted
  // changes: 1 after the first setPixels, 2 after setTexture below.
  EXPECT_EQ(raw->textureVersion(), 1u);
  EXPECT_EQ(raw->pixelWidth(), 2);
  EXPECT_EQ(raw->pixels(), std::vector<std::uint8_t>(16, 255));

  raw->setTexture({"ui/badge.png"});
  EXPECT_FALSE(raw->hasPixels());
  EXPECT_EQ(raw->texture.path, "ui/badge.png");
  EXPECT_EQ(raw->textureVersion(), 2u);
}

}  // namespace
}  // namespace od::test
