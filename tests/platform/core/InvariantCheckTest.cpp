/*
 * Provokes assertion failures on purpose and checks both the report and the state left behind. The
 * first two tests cover the mechanism itself: where a failed assert goes, and what OD_VERIFY
 * returns and evaluates. The last one runs a table of cross-scene breaches, catching each report
 * in an AssertCapture so that it does not fail the running test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Assert.h"
#include "support/AssertCapture.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

TEST(Asserts, FailTheRunningTestWithTheirMessageInsteadOfEndingTheRun) {
  EXPECT_NONFATAL_FAILURE(assertFailed("x > 0", "x went negative", __FILE__, __LINE__),
                          "x went negative");
  // Inside a capture they are collected instead, innermost capture first.
  AssertCapture outer;
  {
    // While this capture lives it takes the report in place of outer; its end at the closing brace
    // is what lets "second" reach outer.
    AssertCapture inner;
    assertFailed("a", "first", __FILE__, __LINE__);
    EXPECT_EQ(inner.messages(), std::vector<std::string>{"first"});
  }
  assertFailed("b", "second", __FILE__, __LINE__);
  EXPECT_EQ(outer.messages(), std::vector<std::string>{"second"});
}

TEST(Asserts, VerifyYieldsTheConditionAndReportsOnlyAFailure) {
  Log::setEcho(false);
  Log::clearHistory();
  AssertCapture capture;
  int evaluated = 0;
  // Counts its own calls, so building the message before testing the condition would show as
  // evaluated being 1 after the passing check.
  auto message = [&] {
    ++evaluated;
    return std::string("the check failed");
  };
  EXPECT_TRUE(OD_VERIFY(1 + 1 == 2, message()));
  EXPECT_EQ(evaluated, 0);  // the message is built only for a failure
  EXPECT_FALSE(OD_VERIFY(1 + 1 == 3, message()));
  EXPECT_EQ(evaluated, 1);
  EXPECT_TRUE(capture.reported("the check failed"));
  Log::setEcho(true);
}

// A breach the engine refuses, with the one line (or assert) it gives and the safe state left.
class Breaches : public EngineFixture {};

class Marker final : public Component {
  OD_COMPONENT(Marker)
 public:
  bool ran = false;
  // A coroutine, so ran turns true only once the body is resumed; calling mark() just to hand its
  // Routine to start() leaves it false.
  Routine mark() {
    ran = true;
    co_return;
  }
};

TEST_F(Breaches, CrossSceneHierarchyAndRoutinesAreRefused) {
  Scene other("Other");
  other.activate();
  GameObject* foreign = other.createObject("Foreign");
  auto* foreignMarker = foreign->addComponent<Marker>();
  GameObject* local = make("Local");

  struct Case {
    const char* what;
    std::function<void()> breach;
    const char* fragment;
    std::function<void()> check;
  } cases[] = {
      {"parent in another scene", [&] { local->transform().setParent(&foreign->transform()); },
       "cannot be a child of /Foreign in another scene",
       [&] {
         EXPECT_EQ(local->transform().parent(), nullptr);
         EXPECT_EQ(foreign->transform().childCount(), 0u);
       }},
      {"created under a parent in another scene",
       [&] { scene->createObject("Stray", &foreign->transform()); },
       "Stray cannot be a child of /Foreign",
       [&] {
         // Only the parent is refused: the object is still created, at the root of the calling
         // scene.
         GameObject* stray = scene->findPath("/Stray");
         ASSERT_NE(stray, nullptr);
         EXPECT_EQ(stray->transform().parent(), nullptr);
         EXPECT_EQ(foreign->transform().childCount(), 0u);
       }},
      {"routine owned by a component of another scene",
       [&] { EXPECT_FALSE(scene->routines().start(foreignMarker->mark(), foreignMarker)); },
       "Marker on /Foreign belongs to another scene",
       [&] {
         EXPECT_FALSE(foreignMarker->ran);
         EXPECT_EQ(scene->routines().count(), 0u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture per row keeps an earlier row's report from satisfying this one.
    AssertCapture capture;
    c.breach();
    EXPECT_TRUE(capture.reported(c.fragment));
    c.check();
  }
}

}  // namespace
}  // namespace od::test
