/*
 * Checks the order in which an event runs its calls and listeners, how each kind is removed, and
 * what happens when a call's target is gone. The fixture makes one object with a Receiver, and
 * both the Receiver and the listeners write to a shared journal. raise() empties that journal,
 * invokes the event and returns the lines, so each comparison covers exactly one raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// The target of scene calls: notes each call with its argument.
class Receiver final : public Component {
  OD_COMPONENT(Receiver)
 public:
  std::vector<std::string>* journal = nullptr;
  void Ping() { journal->push_back("call:Ping"); }
  void Say(const std::string& text) { journal->push_back("call:" + text); }
  void reflect(Reflector& r) override {
    // An event's call names its method as text, so Ping and Say must be registered here under the
    // same names that fill() uses.
    r.method("Ping", this, &Receiver::Ping);
    r.method("Say", this, &Receiver::Say);
  }
};

class Events : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    target = make("Target");
    // The journal pointer starts null and both methods write through it unchecked, so it is set
    // before anything can raise the event.
    target->addComponent<Receiver>()->journal = &journal;
    fill();
  }
  // Two authored calls and two code listeners.
  void fill() {
    // Starts from an empty event, so that calling fill() again for each table row gives two calls
    // and two listeners, not four of each.
    event = Event{};
    event.calls.push_back({Ref<GameObject>(target), "Receiver", "Ping", {}});
    event.calls.push_back({Ref<GameObject>(target), "Receiver", "Say", std::string("hello")});
    event.addListener([this] { journal.push_back("code:1"); });
    event.addListener([this] { journal.push_back("code:2"); });
  }
  std::vector<std::string> raise() {
    journal.clear();
    event.invoke();
    return journal;
  }
  using Lines = std::vector<std::string>;
  GameObject* target = nullptr;
  Event event;
  Lines journal;
};

TEST_F(Events, RunsTheScenesCallsThenCodesListeners) {
  EXPECT_EQ(raise(), (Lines{"call:Ping", "call:hello", "code:1", "code:2"}));
}

TEST_F(Events, EachRemoverClearsItsOwnKindOnly) {
  struct Case {
    const char* name;
    bool listeners;
    bool calls;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"remove all listeners", true, false, {"call:Ping", "call:hello"}},
      {"remove all calls", false, true, {"code:1", "code:2"}},
      {"both", true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    if (c.listeners) event.removeAllListeners();
    if (c.calls) event.removeAllCalls();
    EXPECT_EQ(raise(), c.expected);
    EXPECT_EQ(event.listenerCount(), c.listeners ? 0u : 2u);
    EXPECT_EQ(event.calls.size(), c.calls ? 0u : 2u);
    // Rebinding after a removal adds to what is left.
    event.addListener([this] { journal.push_back("code:new"); });
    EXPECT_EQ(raise().back(), "code:new");
  }
}

TEST_F(Events, RemovingFromACallbackTakesEffectFromTheNextRaise) {
  event.addListener([this] {
    event.removeAllCalls();
    event.removeAllListeners();
    journal.push_back("code:remover");
  });
  event.addListener([this] { journal.push_back("code:last"); });
  EXPECT_EQ(raise(),
            (Lines{"call:Ping", "call:hello", "code:1", "code:2", "code:remover", "code:last"}));
  // The remover cleared both lists during the raise above, yet that raise still ran everything,
  // even "code:last" behind it. Only this second raise finds nothing to run.
  EXPECT_TRUE(raise().empty());
}

TEST_F(Events, CallsToMissingTargetsAreSkipped) {
  // This object exists but has no Receiver, so its call is skipped with a log line. The two calls
  // from fill() are skipped for another reason: their target is destroyed.
  event.calls.push_back({Ref<GameObject>(make("Bare")), "Receiver", "Ping", {}});
  GameObject::destroy(target);
  frames(1);
  EXPECT_EQ(raise(), (Lines{"code:1", "code:2"})) << "destroyed target: its calls are skipped";
  EXPECT_TRUE(Log::seen("event call: no Receiver on /Bare"));
}

}  // namespace
}  // namespace od::test
