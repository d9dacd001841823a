/*
 * Checks when the engine calls a component's callbacks and in what order, from waking to
 * destruction. Test components append lines such as "a:Update" to one journal owned by the
 * fixture, and the tests compare it after activating objects, running frames or destroying things.
 * Enabling and disabling report at once, Start and the three frame passes run inside a frame, and
 * GameObject::destroy() takes effect at the frame's end. A second group covers FrameCalls, the
 * record of which passes a class takes part in, and the last tests destroy or rearrange objects
 * from within onDestroy().
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Records every callback it gets, as "name:Callback", into a shared journal.
class Probe final : public Component {
  OD_COMPONENT(Probe)
 public:
  // Null until ComponentLifecycle::probe() sets it, after addComponent() has returned. On an
  // active object Awake and OnEnable have run by then and leave no line; a test that wants them
  // adds the probe to an inactive object.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  bool disableSelfInStart = false;

  void note(const char* what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  void awake() override { note("Awake"); }
  void onEnable() override { note("OnEnable"); }
  void start() override {
    note("Start");
    if (disableSelfInStart) gameObject().setActive(false);
  }
  void fixedUpdate() override { note("FixedUpdate"); }
  void update() override { note("Update"); }
  void lateUpdate() override { note("LateUpdate"); }
  void onDisable() override { note("OnDisable"); }
  void onDestroy() override { note("OnDestroy"); }
};

class ComponentLifecycle : public EngineFixture {
 protected:
  Probe* probe(GameObject* go, const std::string& label) {
    auto* p = go->addComponent<Probe>();
    p->journal = &journal;
    p->label = label;
    return p;
  }
  std::vector<std::string> journal;
};

TEST_F(ComponentLifecycle, FirstFrameRunsWakeEnableStartThenStepFrameAndLate) {
  GameObject* go = make("A");
  go->setActive(false);  // so the probe is wired up before it wakes
  probe(go, "a");
  go->setActive(true);
  // One frame of exactly one physics step.
  frames(1, 0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate",
                                               "a:Update", "a:LateUpdate"}));
}

TEST_F(ComponentLifecycle, InactiveObjectGetsNothingUntilActivatedThenStartsOnce) {
  GameObject* go = make("A");
  go->setActive(false);
  probe(go, "a");
  frames(3);
  EXPECT_TRUE(journal.empty());

  go->setActive(true);
  // Both run inside setActive() itself; Start is left for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  frames(1, 0.02f);
  go->setActive(false);
  go->setActive(true);
  frames(1, 0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Awake"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Start"), 1);
  // Two activations give two OnEnable but one Awake and one Start. The first setActive(false) came
  // before the probe was added, so OnDisable counts only the later one, and the two frames after
  // activation give two updates.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:OnEnable"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:OnDisable"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Update"), 2);
}

TEST_F(ComponentLifecycle, ParentDeactivationDisablesChildrenAndStopsTheirFrames) {
  GameObject* parent = make("P");
  GameObject* child = make("C", parent);
  probe(child, "c");
  frames(1);
  journal.clear();
  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
  frames(3);
  EXPECT_EQ(journal.size(), 1u);
  // Reparenting under an active object brings it back.
  child->transform().setParent(nullptr);
  // The child's own flag stayed true throughout, so leaving the inactive parent is enough to make
  // it active, with OnEnable called inside setParent().
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(journal.back(), "c:OnEnable");
}

TEST_F(ComponentLifecycle, DisabledComponentWakesButNeverStartsUntilEnabled) {
  GameObject* go = make("A");
  Probe* p = probe(go, "a");
  journal.clear();  // Awake/OnEnable already ran as it was added to a live object
  p->setEnabled(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable"}));
  frames(2);
  EXPECT_EQ(journal.size(), 1u);
  // Being awake is not being started: Start is held back until the component is enabled and a
  // frame runs.
  EXPECT_FALSE(p->started());
  p->setEnabled(true);
  frames(1, 0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Start",
                                               "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(ComponentLifecycle, StartOrderFollowsCreationOrderAcrossObjects) {
  GameObject* a = make("A");
  GameObject* b = make("B");
  probe(b, "b1");
  probe(a, "a1");
  probe(b, "b2");
  frames(1);
  std::vector<std::string> starts;
  for (const auto& j : journal)
    if (j.ends_with(":Start")) starts.push_back(j);
  // The order is that of the addComponent() calls, b1, a1, b2. It is not grouped by object, nor
  // does A come first for having been made before B.
  EXPECT_EQ(starts, (std::vector<std::string>{"b1:Start", "a1:Start", "b2:Start"}));
}

TEST_F(ComponentLifecycle, ObjectThatSwitchesItselfOffInStartGetsNoFrame) {
  GameObject* go = make("OneShot");
  Probe* p = probe(go, "o");
  p->disableSelfInStart = true;
  frames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:Update"), 0);
  // OnDisable as the last line shows that nothing ran after Start, the fixed and late passes
  // included.
  EXPECT_EQ(journal.back(), "o:OnDisable");
}

TEST_F(ComponentLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndClearsReferences) {
  GameObject* parent = make("P");
  GameObject* child = make("C", parent);
  probe(parent, "p");
  probe(child, "c");
  frames(1);
  // Refs turn false once their target is destroyed, so they can be tested after the frame, when
  // the raw pointers must no longer be followed.
  Ref<GameObject> ref(child);
  Ref<Probe> comp(child->getComponent<Probe>());
  journal.clear();

  GameObject::destroy(parent);
  EXPECT_TRUE(ref);  // still there during this frame
  EXPECT_EQ(scene->find("C"), child);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(scene->findPath("/P"), nullptr);
  EXPECT_EQ(scene->objectCount(), 0u);
  // Both disabled before either is destroyed.
  auto pos = [&](const char* s) {
    return std::find(journal.begin(), journal.end(), s) - journal.begin();
  };
  EXPECT_LT(pos("p:OnDisable"), pos("p:OnDestroy"));
  EXPECT_LT(pos("c:OnDisable"), pos("p:OnDestroy"));
  EXPECT_LT(pos("c:OnDisable"), pos("c:OnDestroy"));
}

TEST_F(ComponentLifecycle, DestroyingOneComponentLeavesItsObject) {
  GameObject* go = make("A");
  Probe* p = probe(go, "a");
  probe(go, "b");
  frames(1);
  GameObject::destroy(p);
  frames(1);
  EXPECT_EQ(go->getComponents<Probe>().size(), 1u);
  EXPECT_EQ(go->getComponent<Probe>()->label, "b");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "a:OnDestroy"), journal.end());
}

TEST_F(ComponentLifecycle, TagAndTypeLookupsSeeOnlyActiveObjects) {
  GameObject* a = make("A");
  GameObject* b = make("B");
  GameObject* c = make("C", b);
  a->tag = "Player";
  c->tag = "Player";
  probe(a, "a");
  probe(c, "c");
  EXPECT_EQ(scene->findGameObjectsWithTag("Player").size(), 2u);
  // C keeps its own active flag but is inactive through B, so tag, type and name lookups skip it.
  // Passing true to the type lookups includes inactive objects.
  b->setActive(false);
  EXPECT_EQ(scene->findGameObjectsWithTag("Player"), std::vector<GameObject*>{a});
  EXPECT_EQ(scene->findObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(scene->findObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(b->getComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(b->getComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(scene->find("C"), nullptr);
  EXPECT_EQ(scene->findPath("/B/C"), c);  // paths reach inactive objects
}

TEST_F(ComponentLifecycle, SceneTeardownDisablesAndDestroysEverything) {
  probe(make("A"), "a");
  frames(1);
  journal.clear();
  // Unloading delivers both callbacks before it returns; no frame is needed.
  engine->scenes().unloadActive();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

// Components that each have some of the frame callbacks, noting them as Probe does.
struct Notes {
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void note(const char* what) const {
    if (journal) journal->push_back(label + ":" + what);
  }
};
class UpdateOnly final : public Component {
  OD_COMPONENT(UpdateOnly)
 public:
  Notes notes;
  void update() override { notes.note("Update"); }
};
class LateOnly final : public Component {
  OD_COMPONENT(LateOnly)
 public:
  Notes notes;
  void lateUpdate() override { notes.note("LateUpdate"); }
};
class FixedOnly final : public Component {
  OD_COMPONENT(FixedOnly)
 public:
  Notes notes;
  void fixedUpdate() override { notes.note("FixedUpdate"); }
};
class StartOnly final : public Component {
  OD_COMPONENT(StartOnly)
 public:
  void start() override {}
};
// The callback comes from a base class.
class UpdatingBase : public Component {
 public:
  void update() override {}
};
class FromUpdatingBase final : public UpdatingBase {
  OD_COMPONENT(FromUpdatingBase)
};
// Access does not matter to a virtual call: update() can be reached through Component, so a
// private override must count as well.
class PrivateUpdate final : public Component {
  OD_COMPONENT(PrivateUpdate)
 private:
  void update() override {}
};
// A subclass of a declared component that does not declare itself again.
class LateBase : public Component {
  OD_COMPONENT(LateBase)
 public:
  void lateUpdate() override {}
};
// The inherited declaration was made for LateBase, which has no update() of its own, so relying on
// it would leave this class out of the update pass.
class UndeclaredChild final : public LateBase {
 public:
  int updates = 0;
  void update() override { ++updates; }
};
// Names its type by hand instead of through OD_COMPONENT.
class HandWritten final : public Component {
 public:
  const char* typeName() const override { return "HandWritten"; }
  int updates = 0;
  void update() override { ++updates; }
};

TEST(FrameCalls, AreReadFromTheClassItself) {
  // The flags stand in the order fixedUpdate, update, lateUpdate. The first seven rows ask by type
  // through frameCallsOf(), the last three ask an instance through frameCalls().
  struct Case {
    const char* name;
    FrameCalls got, want;
  } cases[] = {
      {"every callback", frameCallsOf<Probe>(), {true, true, true}},
      {"update only", frameCallsOf<UpdateOnly>(), {false, true, false}},
      {"late only", frameCallsOf<LateOnly>(), {false, false, true}},
      {"fixed only", frameCallsOf<FixedOnly>(), {true, false, false}},
      {"no frame callback", frameCallsOf<StartOnly>(), {false, false, false}},
      {"update from a base class", frameCallsOf<FromUpdatingBase>(), {false, true, false}},
      {"update declared private", frameCallsOf<PrivateUpdate>(), {false, true, false}},
      // The macro hands the same to the scene; without it every pass visits the class.
      {"through OD_COMPONENT", UpdateOnly().frameCalls(), {false, true, false}},
      {"without OD_COMPONENT", HandWritten().frameCalls(), {true, true, true}},
      {"subclass without its own OD_COMPONENT", UndeclaredChild().frameCalls(), {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got.fixedUpdate, c.want.fixedUpdate);
    EXPECT_EQ(c.got.update, c.want.update);
    EXPECT_EQ(c.got.lateUpdate, c.want.lateUpdate);
  }
}

TEST_F(ComponentLifecycle, EachPassCallsItsComponentsInCreationOrderThroughDestroysAndAdds) {
  GameObject* a = make("A");
  GameObject* b = make("B");
  // Wires up a component that has a Notes member and returns it with its own type, so it can wrap
  // addComponent().
  auto noting = [&](auto* c, const char* label) {
    c->notes.journal = &journal;
    c->notes.label = label;
    return c;
  };
  Probe* p1 = probe(a, "p1");
  UpdateOnly* u1 = noting(b->addComponent<UpdateOnly>(), "u1");
  noting(a->addComponent<LateOnly>(), "l1");
  noting(b->addComponent<FixedOnly>(), "f1");
  // Takes part in no pass, so it must leave no gap or line between f1 and p2.
  b->addComponent<StartOnly>();
  probe(b, "p2");
  noting(a->addComponent<UpdateOnly>(), "u2");
  frames(1);  // Start everything
  journal.clear();
  frames(1, 0.02f);  // one physics step
  // Each pass goes through both objects before the next pass begins. p1 and p2 have all three
  // callbacks and appear in each pass; the others appear only in their own.
  EXPECT_EQ(journal, (std::vector<std::string>{"p1:FixedUpdate", "f1:FixedUpdate", "p2:FixedUpdate",
                                               "p1:Update", "u1:Update", "p2:Update", "u2:Update",
                                               "p1:LateUpdate", "l1:LateUpdate", "p2:LateUpdate"}));

  // Gone in the middle, one more at the end: the passes close up and keep the order.
  GameObject::destroy(u1);
  GameObject::destroy(p1);
  noting(b->addComponent<UpdateOnly>(), "u3");
  // This frame finishes the two destroys and starts u3. Its journal is discarded, and the frames
  // after it show the settled order.
  frames(1);
  for (int i = 0; i < 2; ++i) {
    journal.clear();
    frames(1, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"f1:FixedUpdate", "p2:FixedUpdate", "p2:Update",
                                                 "u2:Update", "u3:Update", "l1:LateUpdate",
                                                 "p2:LateUpdate"}));
  }
}

TEST_F(ComponentLifecycle, AClassWithoutTheMacroStillGetsItsFrames) {
  auto* h = static_cast<HandWritten*>(make("H")->addComponent(std::make_unique<HandWritten>()));
  auto* u = make("U")->addComponent<UndeclaredChild>();
  frames(3);
  EXPECT_EQ(h->updates, 3);
  EXPECT_EQ(u->updates, 3);
}

// On its destruction, destroys another component or rearranges the hierarchy around it.
class Wrecker final : public Component {
  OD_COMPONENT(Wrecker)
 public:
  // Run from within onDestroy(), while the scene is still taking objects apart; may be left empty.
  std::function<void()> onDestroyed;
  void onDestroy() override {
    if (onDestroyed) onDestroyed();
  }
};

TEST_F(ComponentLifecycle, AComponentDestroyedByASiblingsOnDestroyStillGetsItsOwn) {
  GameObject* go = make("A");
  auto* w = go->addComponent<Wrecker>();
  Probe* b = probe(go, "b");
  // b belongs to the same object and is already doomed with it, so this second destroy arrives in
  // the middle of the teardown and must neither skip nor repeat its callbacks.
  w->onDestroyed = [b] { GameObject::destroy(b); };
  frames(1);
  GameObject::destroy(go);
  journal.clear();
  // Called directly instead of through frames(), so no update lines mix into the journal.
  scene->endOfFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"b:OnDisable", "b:OnDestroy"}));
}

TEST_F(ComponentLifecycle, OnDestroyRearrangingTheHierarchyLeavesNothingBehind) {
  GameObject* doomed = make("Doomed");
  GameObject* kid = make("Kid", doomed);
  GameObject* outsider = make("Outsider");
  GameObject* keeper = make("Keeper");
  probe(kid, "kid");
  probe(outsider, "out");
  Ref<GameObject> late;
  // The lambda captures locals by reference and runs inside the frames(1) that follows the
  // destroy, while they are still in scope.
  doomed->addComponent<Wrecker>()->onDestroyed = [&] {
    late = scene->createObject("Late", &doomed->transform());  // born under a dying parent
    kid->transform().setParent(nullptr);                       // moved out from under it
    outsider->transform().setParent(&doomed->transform());     // moved in
  };
  Ref<GameObject> refs[] = {doomed, kid, outsider};
  frames(1);
  journal.clear();

  GameObject::destroy(doomed);
  frames(1);
  // Kid dies although it was moved out, Outsider because it was moved in, and Late although it was
  // created during the teardown. Refs are checked because the raw pointers are stale by now.
  for (auto& r : refs) EXPECT_FALSE(r);
  EXPECT_FALSE(late);
  EXPECT_EQ(scene->objectCount(), 1u);
  EXPECT_EQ(scene->rootTransforms(), std::vector<Transform*>{&keeper->transform()});
  // Exactly one of each: moving objects during the teardown must not lose a callback or run it
  // twice.
  for (const char* line : {"kid:OnDestroy", "out:OnDisable", "out:OnDestroy"})
    EXPECT_EQ(std::count(journal.begin(), journal.end(), line), 1) << line;
  frames(3);  // nothing left to reach a freed object
  EXPECT_EQ(scene->objectCount(), 1u);
}

}  // namespace
}  // namespace od::test
