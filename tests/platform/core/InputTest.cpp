/*
 * Drives the engine's input state through whole frames and checks what game code reads back from
 * it. Presses, releases and controller axis values are handed in first and show up only after
 * frames() has run, while overrides and virtual axis values can be read at once. The tests start
 * with keys and their one-frame edges, go on to eased and virtual axes, and end with controller
 * input, actions and the last device used. Many expected values follow from the frame length, so
 * changing the number of frames in a test changes its numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class InputTest : public EngineFixture {
 protected:
  Input& in() { return engine->input(); }
  // Presses the keys and lets one frame pick them up.
  void hold(std::initializer_list<const char*> keys) {
    // Adds to what is already down and releases nothing: hold({"E"}) followed by hold({"Q"})
    // leaves both keys held.
    for (const char* k : keys) in().pressKey(k);
    frames(1);
  }
};

TEST_F(InputTest, KeyNamesMatchWithoutRegardToCase) {
  hold({"Left Shift", "w"});
  for (const char* name : {"Left Shift", "left shift", "LEFT SHIFT", "W", "w"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(in().getKey(name));
    // Asked five times within one frame: reading an edge does not use it up, so several components
    // can react to the same press.
    EXPECT_TRUE(in().getKeyDown(name));
  }
  EXPECT_FALSE(in().getKey("Right Shift"));
  in().releaseKey("LEFT shift");
  frames(1);
  EXPECT_FALSE(in().getKey("Left Shift"));
  EXPECT_TRUE(in().getKeyUp("left SHIFT"));
}

TEST_F(InputTest, PressAndReleaseTakeEffectOnTheNextFrameAndEdgesLastOneFrame) {
  in().pressKey("Space");
  // The press is only waiting at this point. State changes between frames alone, so everything
  // that runs within one frame sees the same keys.
  EXPECT_FALSE(in().getKey("Space"));
  EXPECT_FALSE(in().getKeyDown("Space"));
  EXPECT_FALSE(in().anyKey());

  frames(1);
  EXPECT_TRUE(in().getKey("Space"));
  EXPECT_TRUE(in().getKeyDown("Space"));
  EXPECT_TRUE(in().anyKey());
  frames(1);
  EXPECT_TRUE(in().getKey("Space"));
  EXPECT_FALSE(in().getKeyDown("Space"));

  in().releaseKey("Space");
  // A release waits in the same way, so the key still counts as held until the next frame.
  EXPECT_TRUE(in().getKey("Space"));
  EXPECT_FALSE(in().getKeyUp("Space"));
  frames(1);
  EXPECT_FALSE(in().getKey("Space"));
  EXPECT_TRUE(in().getKeyUp("Space"));
  EXPECT_FALSE(in().anyKey());
  frames(1);
  EXPECT_FALSE(in().getKeyUp("Space"));

  // Pressing a key that is already held is no new press.
  hold({"Space"});
  // This is what a repeated key-down event looks like: the key stays held, but no second down edge
  // may come of it.
  in().pressKey("Space");
  frames(1);
  EXPECT_TRUE(in().getKey("Space"));
  EXPECT_FALSE(in().getKeyDown("Space"));
}

TEST_F(InputTest, TapShorterThanAFrameIsStillOnePressAndOneRelease) {
  // Both events arrive before the same frame. The down and up edges are then true together while
  // getKey is false, so code that polls getKey alone misses such a tap.
  in().pressKey("E");
  in().releaseKey("E");
  frames(1);
  EXPECT_TRUE(in().getKeyDown("E"));
  EXPECT_TRUE(in().getKeyUp("E"));
  EXPECT_FALSE(in().getKey("E"));
  frames(1);
  EXPECT_FALSE(in().getKeyDown("E"));
  EXPECT_FALSE(in().getKeyUp("E"));
}

TEST_F(InputTest, KeysHeldTogetherAreTrackedApart) {
  hold({"W", "Left Shift"});
  EXPECT_TRUE(in().getKey("W") && in().getKey("Left Shift"));
  EXPECT_TRUE(in().getKeyDown("W") && in().getKeyDown("Left Shift"));

  in().releaseKey("Left Shift");
  frames(1);
  EXPECT_TRUE(in().getKey("W"));
  EXPECT_FALSE(in().getKeyUp("W"));
  EXPECT_FALSE(in().getKey("Left Shift"));
  EXPECT_TRUE(in().getKeyUp("Left Shift"));

  // W has been down since the first frame, so only Shift gets a new down edge here.
  hold({"Left Shift"});
  EXPECT_TRUE(in().getKeyDown("Left Shift"));
  EXPECT_FALSE(in().getKeyDown("W"));

  // Works like releasing every held key: it takes effect on the next frame, and each key gets its
  // up edge.
  in().releaseAll();
  frames(1);
  EXPECT_FALSE(in().anyKey());
  EXPECT_TRUE(in().getKeyUp("W") && in().getKeyUp("Left Shift"));
}

TEST_F(InputTest, ArrowsAndWasdFeedTheRawAxes) {
  struct Case {
    std::vector<const char*> keys;
    float horizontal, vertical;
  } cases[] = {
      {{"D"}, 1, 0},          {{"Right"}, 1, 0},      {{"A"}, -1, 0}, {{"Left"}, -1, 0},
      {{"W"}, 0, 1},          {{"Up"}, 0, 1},         {{"S"}, 0, -1}, {{"Down"}, 0, -1},
      {{"W", "Left"}, -1, 1}, {{"D", "Right"}, 1, 0},  // two keys for one direction do not add up
      {{"A", "D"}, 0, 0},                              // opposite keys cancel
      {{"Up", "S"}, 0, 0},    {{"Space"}, 0, 0},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const char* k : c.keys) label += std::string(label.empty() ? "" : "+") + k;
    SCOPED_TRACE(label);
    // Lets go of the previous row's keys. The release and the new presses are picked up by the
    // same frame, so the axes show this row's keys only.
    in().releaseAll();
    for (const char* k : c.keys) in().pressKey(k);
    frames(1);
    EXPECT_EQ(in().getAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(in().getAxisRaw("Vertical"), c.vertical);
    EXPECT_EQ(in().getAxisRaw("horizontal"), c.horizontal);
  }
  // No key here feeds this axis, and asking for it simply reads 0.
  EXPECT_EQ(in().getAxisRaw("Mouse X"), 0.f);
}

TEST_F(InputTest, AxisEasesTowardsTheKeysAndSnapsToZeroOnReversal) {
  in().pressKey("D");
  frames(10);  // 1/6 s at 3 units/s
  EXPECT_NEAR(in().getAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_EQ(in().getAxisRaw("Horizontal"), 1.f);
  // Thirty frames at 3 units per second would come to 1.5, so this shows that easing stops at the
  // target.
  frames(20);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 1.f);  // and no further

  // Reversing drops the old direction at once instead of easing through it.
  in().releaseKey("D");
  in().pressKey("A");
  frames(1);
  // One frame from 0 gives -3/60 = -0.05. Without the snap, the axis would have eased down from 1
  // to 0.95 and still point the old way.
  EXPECT_NEAR(in().getAxis("Horizontal"), -3.f * kFrame, 1e-4f);
  // Twenty frames cover the way from 0 to -1, so forty also show that it stays there.
  frames(40);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), -1.f);

  // Letting go eases back to rest at the same rate.
  in().releaseKey("A");
  // Ten frames at 0.05 each bring -1 back to -0.5, and ten more would reach 0.
  frames(10);
  EXPECT_NEAR(in().getAxis("Horizontal"), -0.5f, 1e-4f);
  frames(12);  // a spare frame or two for rounding: it must come to rest exactly
  EXPECT_EQ(in().getAxis("Horizontal"), 0.f);

  // The rate is per second, not per frame.
  in().pressKey("W");
  // Five frames of 1/30 s last as long as the ten frames of 1/60 s above, 1/6 s, so the result is
  // 0.5 again.
  frames(5, 1.f / 30.f);
  EXPECT_NEAR(in().getAxis("Vertical"), 0.5f, 1e-4f);
}

TEST_F(InputTest, StickOverrideMovesTheAxisAtOnceAndClamps) {
  in().setAxisOverride("Horizontal", 0.7f);
  frames(1);
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.7f);
  EXPECT_FLOAT_EQ(in().getAxisRaw("Horizontal"), 0.7f);
  EXPECT_EQ(in().getAxis("Vertical"), 0.f);

  // No frame runs before the reads below: an override counts at once, unlike a key press. The
  // value -3 is cut to -1.
  in().setAxisOverride("vertical", -3.f);
  EXPECT_EQ(in().getAxis("Vertical"), -1.f);
  EXPECT_EQ(in().getAxisRaw("Vertical"), -1.f);

  // On top of a fully pressed key, the sum still stays in range.
  in().pressKey("D");
  frames(30);
  // The key gives 1 and the stick 0.7, and the sum of 1.7 is cut to 1.
  EXPECT_EQ(in().getAxis("Horizontal"), 1.f);
  EXPECT_EQ(in().getAxisRaw("Horizontal"), 1.f);

  // 0 lets go of the stick; releaseAll drops it too.
  in().setAxisOverride("Horizontal", 0.f);
  in().releaseKey("D");
  frames(1);
  // Only the raw value is checked, because the eased one is still on its way down from 1 after a
  // single frame.
  EXPECT_EQ(in().getAxisRaw("Horizontal"), 0.f);
  // Letting go of one override leaves the other in place, and it lasts over frames until
  // releaseAll.
  EXPECT_EQ(in().getAxis("Vertical"), -1.f);
  in().releaseAll();
  frames(1);
  EXPECT_EQ(in().getAxis("Vertical"), 0.f);
}

TEST_F(InputTest, VirtualAxesClampAndTurnNanIntoZero) {
  struct Case {
    float written, read;
  } cases[] = {
      {0.25f, 0.25f}, {-0.6f, -0.6f}, {1.f, 1.f},
      {2.f, 1.f},     {-5.f, -1.f},   {std::numeric_limits<float>::quiet_NaN(), 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    in().setVirtualAxis("Steer", c.written);
    EXPECT_EQ(in().virtualAxis("Steer"), c.read);
  }
  // An axis that nobody has written reads 0 and needs no set-up.
  EXPECT_EQ(in().virtualAxis("Unwritten"), 0.f);
  in().clearVirtualAxes();
  EXPECT_EQ(in().virtualAxis("Steer"), 0.f);
}

TEST_F(InputTest, BoundKeysWinWhileHeldThenHandBackTheWrittenValue) {
  // The first key stands for 1 and the second for -1. The keys do not overwrite the written value,
  // they only hide it while they are held.
  in().bindVirtualAxis("Throttle", "E", "Q");
  in().setVirtualAxis("Throttle", 0.4f);  // a slider on screen

  hold({"E"});
  EXPECT_EQ(in().virtualAxis("Throttle"), 1.f);
  // E is still down, so the keys add up to 1 - 1 = 0. That counts as no key input, which is why
  // 0.4 is read and not 0.
  hold({"Q"});  // both keys cancel: the control's value shows through
  EXPECT_FLOAT_EQ(in().virtualAxis("Throttle"), 0.4f);
  in().releaseKey("E");
  frames(1);
  EXPECT_EQ(in().virtualAxis("Throttle"), -1.f);
  in().releaseKey("Q");
  frames(1);
  EXPECT_FLOAT_EQ(in().virtualAxis("Throttle"), 0.4f);

  // A hold button writes 1 while down and 0 when let go; a key held meanwhile still wins.
  in().setVirtualAxis("Throttle", 1.f);
  hold({"Q"});
  EXPECT_EQ(in().virtualAxis("Throttle"), -1.f);
  // Written while Q hides it. The new value is kept all the same and shows once Q is let go.
  in().setVirtualAxis("Throttle", 0.f);
  EXPECT_EQ(in().virtualAxis("Throttle"), -1.f);
  in().releaseKey("Q");
  frames(1);
  EXPECT_EQ(in().virtualAxis("Throttle"), 0.f);

  // The written value is 0 by now, so pressing E would read 1 if its binding were still there.
  in().clearVirtualBindings();
  hold({"E"});
  EXPECT_EQ(in().virtualAxis("Throttle"), 0.f);
}

TEST_F(InputTest, ControllerButtonsHaveTheirOwnEdgesApartFromKeys) {
  in().pressButton("A");
  EXPECT_FALSE(in().getButton("a")) << "from the next frame on, as keys";
  frames(1);
  EXPECT_TRUE(in().getButton("a"));
  EXPECT_TRUE(in().getButtonDown("A"));
  EXPECT_FALSE(in().getKey("a")) << "the A button is not the A key";
  // Buttons do not count as keys here either, so a "press any key" check has to ask for controller
  // buttons separately.
  EXPECT_FALSE(in().anyKey());
  frames(1);
  EXPECT_FALSE(in().getButtonDown("a"));
  in().pressButton("start");
  in().releaseButton("start");  // a tap within one frame
  // Three button events wait for one frame: the tap of Start gives both edges, while A, held since
  // earlier, gives only its up edge.
  in().releaseButton("a");
  frames(1);
  EXPECT_TRUE(in().getButtonDown("start"));
  EXPECT_TRUE(in().getButtonUp("start"));
  EXPECT_TRUE(in().getButtonUp("a"));
  EXPECT_FALSE(in().getButton("a"));
}

// Actions come from the shipped bindings: Escape and the controller's Start both pause.
TEST_F(InputTest, ActionsAreHeldAndGoDownWithAnyOfTheirInputs) {
  struct Case {
    const char* name;
    // Pointers to member functions let keys and buttons run through the same steps below. A row
    // must pair the press and release of the same kind, or the input would stay down into the next
    // row.
    void (Input::*press)(std::string_view);
    void (Input::*release)(std::string_view);
    const char* input;
    const char* action;
  };
  const Case cases[] = {
      {"key", &Input::pressKey, &Input::releaseKey, "Escape", "pause"},
      {"key, other case", &Input::pressKey, &Input::releaseKey, "p", "pause"},
      {"button", &Input::pressButton, &Input::releaseButton, "start", "pause"},
      {"button", &Input::pressButton, &Input::releaseButton, "x", "interact"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.input);
    (in().*c.press)(c.input);
    frames(1);
    EXPECT_TRUE(in().action(c.action));
    EXPECT_TRUE(in().actionDown(c.action));
    // A control: the press must set off its own action and no other.
    EXPECT_FALSE(in().actionDown("jump"));
    frames(1);
    EXPECT_TRUE(in().action(c.action));
    EXPECT_FALSE(in().actionDown(c.action));
    (in().*c.release)(c.input);
    frames(1);
    EXPECT_FALSE(in().action(c.action));
  }
  // An unknown action reads as not held instead of failing, so a misspelt name goes unnoticed at
  // this point.
  EXPECT_FALSE(in().action("no such action"));
}

TEST_F(InputTest, ShiftTabGoesBackAndIsNotAlsoTab) {
  // Shift goes down one frame before Tab. It is then already held when Tab is looked up, and the
  // list of presses for the second frame holds Tab alone.
  hold({"Left Shift"});
  hold({"Tab"});
  EXPECT_TRUE(in().actionDown("navigate_previous"));
  EXPECT_FALSE(in().actionDown("navigate_next"));
  // The held state follows the chord as well as the edge does, so plain Tab's action stays off for
  // as long as Shift is down.
  EXPECT_TRUE(in().action("navigate_previous"));
  EXPECT_FALSE(in().action("navigate_next"));
  ASSERT_EQ(in().presses().size(), 1u) << "only Tab went down this frame";
  EXPECT_EQ(in().presses()[0].actions, std::vector<std::string>{"navigate_previous"});
}

TEST_F(InputTest, PressesListEachInputThatWentDownWithItsActions) {
  in().pressKey("Space");
  in().pressButton("b");
  in().setControllerAxis("lefty", -0.9f);  // the stick pushed up
  frames(1);
  const auto& presses = in().presses();
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_EQ(presses[0].source, (InputSource{InputSource::Kind::Key, "space", 0, {}}));
  EXPECT_EQ(presses[0].actions, (std::vector<std::string>{"jump", "submit"}));
  EXPECT_EQ(presses[1].source, (InputSource{InputSource::Kind::Button, "b", 0, {}}));
  EXPECT_EQ(presses[1].actions, std::vector<std::string>{"back"});
  // The axis entry carries the direction it was pushed in, -1, and not the reading of -0.9.
  EXPECT_EQ(presses[2].source, (InputSource{InputSource::Kind::Axis, "lefty", -1, {}}));
  EXPECT_EQ(presses[2].actions, std::vector<std::string>{"navigate_up"});
  frames(1);
  // The list covers one frame only, though all three inputs are still down. Held state has to be
  // asked for through action().
  EXPECT_TRUE(in().presses().empty()) << "held is not pressed again";
  EXPECT_TRUE(in().action("navigate_up"));
}

TEST_F(InputTest, StickDirectionPressesOnlyWhenItCrossesHalfWay) {
  // At 0.6 the stick crosses the threshold and presses; at 0.9 it is merely held. Falling to 0.4
  // lets go, so 0.7 is a new press. At -0.8 it is far out again, but that is the opposite
  // direction and must not count as right.
  const struct {
    float value;
    bool down;
  } steps[] = {{0.3f, false}, {0.6f, true},   {0.9f, false}, {0.4f, false},
               {0.7f, true},  {-0.8f, false}, {0.f, false}};
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE("step " + std::to_string(++step));
    in().setControllerAxis("leftx", s.value);
    frames(1);
    EXPECT_EQ(in().actionDown("navigate_right"), s.down);
    EXPECT_EQ(in().action("navigate_right"), s.value >= Input::kAxisPress);
  }
}

TEST_F(InputTest, LastDeviceFollowsThePlayersHands) {
  // Before any input there is no device, so callers have to handle None as well.
  EXPECT_EQ(in().lastDevice(), Input::Device::None);
  hold({"E"});
  EXPECT_EQ(in().lastDevice(), Input::Device::Keyboard);
  // E is still held at this point: the device used most recently counts, not the one with
  // something down.
  in().setControllerAxis("leftx", 1.f);
  frames(1);
  EXPECT_EQ(in().lastDevice(), Input::Device::Controller);
  in().releaseKey("E");
  frames(1);
  EXPECT_EQ(in().lastDevice(), Input::Device::Controller) << "letting go is no use of a device";
  hold({"W"});
  EXPECT_EQ(in().lastDevice(), Input::Device::Keyboard);
  in().pressButton("a");
  frames(1);
  EXPECT_EQ(in().lastDevice(), Input::Device::Controller);
}

TEST_F(InputTest, SticksAndTriggersDriveTheEngineAndVirtualAxes) {
  in().setControllerAxis("leftx", 0.5f);
  in().setControllerAxis("lefty", -1.f);  // pushed fully up: forwards
  EXPECT_EQ(in().getAxis("Horizontal"), 0.f) << "from the next frame on";
  frames(1);
  // A key would have eased to only 0.05 after one frame. The stick's position is passed on as it
  // is.
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.5f) << "a stick moves the axis at once";
  EXPECT_FLOAT_EQ(in().getAxisRaw("horizontal"), 0.5f);
  // The bindings feed lefty with a factor of -1, so a reading of -1 becomes 1.
  EXPECT_FLOAT_EQ(in().getAxis("Vertical"), 1.f);
  // controllerAxis gives the reading before any binding is applied, so its sign is the stick's
  // own.
  EXPECT_FLOAT_EQ(in().controllerAxis("LeftY"), -1.f);

  // The triggers are a car's throttle and brake on the virtual "Vertical"; a key bound to it
  // still wins, and the value an on-screen control wrote shows through when both rest.
  in().setVirtualAxis("Vertical", 0.3f);
  in().setControllerAxis("righttrigger", 0.8f);
  in().setControllerAxis("lefttrigger", 0.2f);
  frames(1);
  // The triggers give 0.8 - 0.2 = 0.6. This replaces the written 0.3 and is not added to it.
  EXPECT_FLOAT_EQ(in().virtualAxis("Vertical"), 0.6f);
  in().bindVirtualAxis("Vertical", "I", "K");
  hold({"K"});
  // K is the negative key. It wins although both triggers are still pulled.
  EXPECT_EQ(in().virtualAxis("Vertical"), -1.f);
  in().releaseKey("K");
  // The key and both triggers must all be at rest before the written value shows again.
  in().setControllerAxis("righttrigger", 0.f);
  in().setControllerAxis("lefttrigger", 0.f);
  frames(1);
  EXPECT_FLOAT_EQ(in().virtualAxis("Vertical"), 0.3f);

  in().setControllerAxis("rightx", std::numeric_limits<float>::quiet_NaN());
  // The left stick still stands at 0.5 from the start of the test, so Horizontal can reach 0 only
  // by being let go here.
  in().releaseAll();
  frames(1);
  EXPECT_EQ(in().getAxis("Horizontal"), 0.f) << "releaseAll lets go of the sticks";
  EXPECT_EQ(in().controllerAxis("rightx"), 0.f);
}

}  // namespace
}  // namespace od::test
