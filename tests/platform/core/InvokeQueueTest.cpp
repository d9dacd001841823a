/*
 * Exercises delayed and repeating calls that a component asks for by operation name. Caller
 * exposes its methods through reflect(), and those that call note() append to the journal held by
 * the fixture, so comparing one list checks both which calls ran and in what order. Tests queue
 * calls first, then advance time with frames() or seconds(), and then look at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Notes each delayed call it gets as "<label><operation>" in a journal shared by the test.
class Caller final : public Component {
  OD_COMPONENT(Caller)
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  // Starts away from 0 so that a delayed SetCount passing the default argument leaves a visible
  // change.
  int count = 7;
  std::string text = "unset";

  void note(const char* what) { journal->push_back(label + what); }
  void A() { note("A"); }
  void B() { note("B"); }
  void C() { note("C"); }
  void D() { note("D"); }
  void E() { note("E"); }
  void R() { note("R"); }
  // Asks for itself again at once: must wait for the next frame, not spin in this one.
  void Again() {
    note("Again");
    invoke("Again", 0.f);
  }
  void StopMe() {
    note("StopMe");
    cancelInvoke("StopMe");
  }
  void SetCount(int v) { count = v; }
  void SetText(const std::string& v) { text = v; }

  // invoke() is given these strings, so an operation must be registered under the exact name a
  // test uses; "Nope" is absent, which makes it the unknown one.
  void reflect(Reflector& r) override {
    r.method("A", this, &Caller::A);
    r.method("B", this, &Caller::B);
    r.method("C", this, &Caller::C);
    r.method("D", this, &Caller::D);
    r.method("E", this, &Caller::E);
    r.method("R", this, &Caller::R);
    r.method("Again", this, &Caller::Again);
    r.method("StopMe", this, &Caller::StopMe);
    r.method("SetCount", this, &Caller::SetCount);
    r.method("SetText", this, &Caller::SetText);
  }
};

class DelayedCalls : public EngineFixture {
 protected:
  Caller* caller(const std::string& label = "") {
    auto* c = make("C" + label)->addComponent<Caller>();
    // note() dereferences this pointer unchecked, so it must be set before a call fires.
    c->journal = &journal;
    c->label = label;
    return c;
  }
  std::vector<std::string> journal;
};

TEST_F(DelayedCalls, DueCallsFireEarliestFirstTiesInTheOrderAskedRepeatsOncePerFrame) {
  Caller* c = caller();
  c->invoke("A", 0.3f);
  c->invoke("B", 0.1f);
  c->invoke("C", 0.3f);
  c->invoke("D", 0.1f);
  c->invoke("E", 0.2f);
  c->invokeRepeating("R", 0.05f, 0.1f);
  // One long frame: everything is due in the same run.
  frames(1, 0.5f);
  // By 0.5 s R has come due at 0.05, 0.15, 0.25, 0.35 and 0.45, yet it appears once, placed by its
  // first due time. A and C tie at 0.3 and keep the order they were asked in.
  EXPECT_EQ(journal, (std::vector<std::string>{"R", "B", "D", "E", "A", "C"}));
  EXPECT_FALSE(c->isInvoking("A"));
  EXPECT_TRUE(c->isInvoking("R"));

  // The same calls over short frames, in the same order with the repeat between them.
  journal.clear();
  // R is still repeating from the first half and would add entries of its own.
  c->cancelInvoke();
  c->invoke("A", 0.3f);
  c->invoke("B", 0.1f);
  c->invoke("C", 0.3f);
  c->invoke("D", 0.1f);
  c->invoke("E", 0.2f);
  c->invokeRepeating("R", 0.05f, 0.1f);
  // The end lies past A and C at 0.3 but before R's fourth turn at 0.35, so R shows three times.
  seconds(0.32);
  EXPECT_EQ(journal, (std::vector<std::string>{"R", "B", "D", "R", "E", "R", "A", "C"}));
}

TEST_F(DelayedCalls, ACallAskingForMoreWaitsForTheNextFrame) {
  Caller* c = caller();
  c->invoke("Again", 0.f);
  c->invokeRepeating("R", 0.f, 1e-9f);  // far shorter than a frame
  frames(5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Again"), 5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "R"), 5);
}

TEST_F(DelayedCalls, CancellingFromInsideACallOrInBulkLeavesTheRestInOrder) {
  Caller* self = caller();
  // At this interval an uncancelled repeat would leave several entries in 0.5 s; a single one
  // shows that a cancel made during the call also stops the later turns.
  self->invokeRepeating("StopMe", 0.f, 0.1f);
  seconds(0.5);
  EXPECT_EQ(journal, std::vector<std::string>{"StopMe"});
  EXPECT_FALSE(self->isInvoking());

  // Many cancelled among many waiting: the survivors still fire, in their order.
  journal.clear();
  std::vector<Caller*> callers;
  for (int i = 0; i < 100; ++i) {
    callers.push_back(caller(std::to_string(i)));
    // Delays run backwards: caller 0 waits 1.00 s and caller 99 waits 0.01 s. Firing order is
    // therefore the reverse of creation order, and the expected list is built from 99 down: 95A,
    // 90A and so on to 0A.
    callers.back()->invoke("A", 0.01f * static_cast<float>(100 - i));
  }
  std::vector<std::string> expected;
  for (int i = 99; i >= 0; --i)
    if (i % 5 == 0)
      expected.push_back(std::to_string(i) + "A");
    else
      callers[static_cast<std::size_t>(i)]->cancelInvoke();
  EXPECT_TRUE(callers[5]->isInvoking("A"));
  EXPECT_FALSE(callers[6]->isInvoking("A"));
  seconds(1.1);
  EXPECT_EQ(journal, expected);
}

TEST_F(DelayedCalls, DestroyedComponentsCallsNeverFire) {
  Caller* a = caller("a");
  Caller* b = caller("b");
  a->invokeRepeating("A", 0.1f, 0.1f);
  b->invokeRepeating("B", 0.1f, 0.1f);
  GameObject::destroy(&a->gameObject());
  seconds(0.35);
  // Turns at 0.1, 0.2 and 0.3 fit into 0.35 s; each entry is the label b followed by the operation
  // B.
  EXPECT_EQ(journal, (std::vector<std::string>{"bB", "bB", "bB"}));
}

TEST_F(DelayedCalls, AnOperationTakingAnArgumentGetsItsDefault) {
  Caller* c = caller();
  c->invoke("SetCount", 0.f);
  c->invoke("SetText", 0.f);
  frames(1);
  EXPECT_EQ(c->count, 0);
  EXPECT_EQ(c->text, "");
}

TEST_F(DelayedCalls, UnknownOperationOrBadDelayIsReportedOnceAndNotQueued) {
  Caller* c = caller();
  // This would come due about ten times in the second that follows, so one log line shows it is
  // refused when asked, not at each turn.
  c->invokeRepeating("Nope", 0.f, 0.1f);
  c->invoke("A", std::nanf(""));
  EXPECT_FALSE(c->isInvoking());
  seconds(1.0);
  const auto& lines = Log::history();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("has no operation Nope") != std::string::npos;
                          }),
            1);
  EXPECT_TRUE(Log::seen("the delay is not a number"));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace od::test
