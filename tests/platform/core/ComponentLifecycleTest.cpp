#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Records every callback it gets, as "name:Callback", into a shared journal.
class Probe final : public Component {
  OD_COMPONENT(Probe)
 public:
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
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  frames(1, 0.02f);
  go->setActive(false);
  go->setActive(true);
  frames(1, 0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Awake"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Start"), 1);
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
  EXPECT_EQ(starts, (std::vector<std::string>{"b1:Start", "a1:Start", "b2:Start"}));
}

TEST_F(ComponentLifecycle, ObjectThatSwitchesItselfOffInStartGetsNoFrame) {
  GameObject* go = make("OneShot");
  Probe* p = probe(go, "o");
  p->disableSelfInStart = true;
  frames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:Update"), 0);
  EXPECT_EQ(journal.back(), "o:OnDisable");
}

TEST_F(ComponentLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndClearsReferences) {
  GameObject* parent = make("P");
  GameObject* child = make("C", parent);
  probe(parent, "p");
  probe(child, "c");
  frames(1);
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
  engine->scenes().unloadActive();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

}  // namespace
}  // namespace od::test
