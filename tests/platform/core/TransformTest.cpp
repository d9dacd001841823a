/*
 * Checks how Transform objects compose, convert and edit poses within a parent-child tree. The
 * fixture builds a turned and scaled parent with one child before each test, and the tests add
 * nodes under that pair or at the scene root. Many expected values are worked out by hand from the
 * pair's numbers, while the change-stamp and random-edit tests rebuild the world matrix from the
 * local values and compare it with the transform's own. Those two also remember the last stamp
 * seen per node, since a stamp has to rise after an edit on the node's chain and hold still
 * otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// The frame the expected values rest on: +x right, +y up, +z forward. A yaw of +90 takes forward
// onto right, and right onto -z.
constexpr glm::vec3 kRight(1.f, 0.f, 0.f);
constexpr glm::vec3 kUp(0.f, 1.f, 0.f);
constexpr glm::vec3 kForward(0.f, 0.f, 1.f);

std::string Str(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tol = 1e-4f) {
  // The tolerance is absolute and applies per component. A NaN fails the comparison, so it is
  // reported as a mismatch.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tol))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions this dot product is the cosine of half the angle between them, and abs
  // folds -q onto q. A limit of 1 - 1e-5 therefore accepts turns of up to about half a degree;
  // smaller errors do not show here.
  const float d = std::abs(glm::dot(a, b));
  if (d >= 1.f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "euler " << Str(Math::toEuler(a)) << " vs " << Str(Math::toEuler(b));
}

// Read-back must land in [0, 360) and match modulo 360.
::testing::AssertionResult AnglesNear(glm::vec3 actual, glm::vec3 expected, float tol = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    // Both conditions are negated as a whole so that a NaN, which fails every ordered comparison,
    // counts as a mismatch. The range test is needed on its own because deltaAngle would also
    // accept -10 for 350.
    if (!(actual[i] >= 0.f && actual[i] < 360.f) ||
        !(std::abs(Math::deltaAngle(actual[i], expected[i])) <= tol))
      return ::testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
  }
  return ::testing::AssertionSuccess();
}

// Holds the two-node tree the tests start from. The pointers refer to objects obtained from make()
// and are not deleted here; SetUp assigns them again for each test.
class TransformTest : public EngineFixture {
 protected:
  // A parent at (10,0,0) turned to face +x and scaled 2; the child is turned and scaled again.
  void SetUp() override {
    EngineFixture::SetUp();
    parent = &make("Parent")->transform();
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEulerAngles({0, 90, 0});
    parent->setLocalScale(glm::vec3(2.f));
    // In world terms the child ends at (12,0,0) with yaw 90 + 90 = 180 and scale 2 * 3 = 6.
    // Several tests below have these results written into their expectations, so changing a number
    // here means reworking them.
    child = &make("Child", &parent->gameObject())->transform();
    child->setLocalPosition({0, 0, 1});
    child->setLocalEulerAngles({0, 90, 0});
    child->setLocalScale(glm::vec3(3.f));
  }
  // A null parent makes a scene root. The name matters beyond messages: find() and the
  // sibling-order tests identify nodes by it.
  Transform* node(const std::string& name, Transform* under = nullptr) {
    return &make(name, under ? &under->gameObject() : nullptr)->transform();
  }
  // Keeps the order of the list, so comparing the result checks sibling order as well as
  // membership.
  static std::vector<std::string> names(const std::vector<Transform*>& list) {
    std::vector<std::string> out;
    for (const Transform* t : list) out.push_back(t->gameObject().name);
    return out;
  }

  Transform* parent = nullptr;
  Transform* child = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesThroughARotatedScaledParentChain) {
  // The parent's scale stretches the child's offset, its turn swings it onto +x.
  EXPECT_TRUE(Near(child->position(), {12, 0, 0}));
  EXPECT_TRUE(SameRotation(child->rotation(), Math::euler(0, 180, 0)));
  EXPECT_TRUE(AnglesNear(child->eulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(Near(child->lossyScale(), glm::vec3(6.f)));
  EXPECT_TRUE(Near(child->forward(), -kForward));

  Transform* grand = node("Grand", child);
  // Traced up the chain: child scale 3 and yaw 90 turn (1,0,0) into (0,0,-3), and the child's
  // offset makes it (0,0,-2). Parent scale 2 and yaw 90 then give (-4,0,0), and adding (10,0,0)
  // gives (6,0,0).
  grand->setLocalPosition({1, 0, 0});
  EXPECT_TRUE(Near(grand->position(), {6, 0, 0}));
  EXPECT_TRUE(Near(glm::vec3(grand->localToWorldMatrix()[3]), grand->position()));
  EXPECT_TRUE(Near(grand->lossyScale(), glm::vec3(6.f)));

  // Writing the world pose stores the matching local one.
  child->setPosition({10, 0, 4});
  // The world offset from the parent is (0,0,4). Undoing the yaw of 90 gives (-4,0,0), and
  // dividing by scale 2 gives (-2,0,0).
  EXPECT_TRUE(Near(child->localPosition(), {-2, 0, 0}));
  EXPECT_TRUE(Near(child->position(), {10, 0, 4}));
  // The parent contributes a pure yaw of 90, so only the local yaw differs from the world one: 10
  // - 90 = -80, which reads back as 280. With a pitched or rolled parent the angles could not
  // simply be subtracted.
  child->setEulerAngles({20, 10, 0});
  EXPECT_TRUE(AnglesNear(child->eulerAngles(), {20, 10, 0}));
  EXPECT_TRUE(AnglesNear(child->localEulerAngles(), {20, 280, 0}));
  child->setRotation(glm::identity<glm::quat>());
  // World identity requires the local rotation to cancel the parent's yaw of 90.
  EXPECT_TRUE(SameRotation(child->localRotation(), Math::euler(0, -90, 0)));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPoseAsAsked) {
  // Both passes attach to the same child, world-keeping first, so KeepWorld is child 0 and
  // KeepLocal is child 1 when the loop ends.
  for (bool worldStays : {true, false}) {
    SCOPED_TRACE(worldStays ? "world stays" : "local stays");
    Transform* t = node(worldStays ? "KeepWorld" : "KeepLocal");
    t->setLocalPosition({5, 1, 0});
    t->setLocalEulerAngles({0, 30, 0});
    t->setLocalScale({1, 4, 1});
    const glm::vec3 pos = t->position();
    const glm::quat rot = t->rotation();

    t->setParent(child, worldStays);
    ASSERT_EQ(t->parent(), child);
    // A newly attached node goes to the end of the sibling list.
    EXPECT_EQ(child->getChild(child->childCount() - 1), t);
    if (worldStays) {
      EXPECT_TRUE(Near(t->position(), pos));
      EXPECT_TRUE(SameRotation(t->rotation(), rot));
      EXPECT_TRUE(Near(t->lossyScale(), {1, 4, 1}));
      // The child's world scale is 6, so each local factor is the wanted world factor divided by
      // 6. That scale is uniform, which is why the non-uniform (1,4,1) can be kept exactly
      // although the two nodes face different ways.
      EXPECT_TRUE(Near(t->localScale(), {1.f / 6, 4.f / 6, 1.f / 6}));
    } else {
      EXPECT_TRUE(Near(t->localPosition(), pos));
      EXPECT_TRUE(SameRotation(t->localRotation(), rot));
      EXPECT_TRUE(Near(t->localScale(), {1, 4, 1}));
      // With the local pose kept, the old world position is now read as a point in the child's
      // space, so the node moves in the world.
      EXPECT_TRUE(Near(t->position(), child->transformPoint(pos)));
    }
  }
  // Back to the root: the pose survives and the object is a scene root again.
  Transform* t = child->getChild(0);
  const glm::vec3 pos = t->position();
  t->setParent(nullptr);
  EXPECT_EQ(t->parent(), nullptr);
  EXPECT_TRUE(Near(t->position(), pos));
  // Detaching with no second argument keeps the world pose and appends the node after the existing
  // roots. KeepLocal is then the one child left.
  EXPECT_EQ(scene->rootTransforms().back(), t);
  EXPECT_EQ(child->childCount(), 1u);
}

TEST_F(TransformTest, RefusesParentingUnderItselfOrItsDescendants) {
  Transform* grand = node("Grand", child);
  const glm::vec3 pos = parent->position();
  // Each target would close a loop in the tree: the node itself, its direct child and a deeper
  // descendant. The call has to leave everything as it was, so the checks after the loop also look
  // for stray child entries and a shifted pose.
  for (Transform* target : {parent, child, grand}) {
    SCOPED_TRACE(target->gameObject().name);
    parent->setParent(target);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(&grand->root(), parent);
  }
  EXPECT_EQ(child->childCount(), 1u);
  EXPECT_EQ(grand->childCount(), 0u);
  EXPECT_EQ(parent->getSiblingIndex(), 0u);
  EXPECT_TRUE(Near(parent->position(), pos));
  EXPECT_TRUE(grand->isChildOf(*parent));
  EXPECT_FALSE(parent->isChildOf(*grand));
}

TEST_F(TransformTest, EulerAnglesReadBackInTheEngineFrame) {
  // The angles written, and the angles expected back once wrapped into [0, 360): -10 reads as 350
  // and -45 as 315.
  struct Case {
    glm::vec3 set, read;
  } cases[] = {
      {{30, 0, 0}, {30, 0, 0}},
      {{-10, 0, 0}, {350, 0, 0}},
      // No pitch: yaw and roll come back as written.
      {{0, 40, 25}, {0, 40, 25}},
      {{0, -90, -45}, {0, 270, 315}},
      {{0, 200, 0}, {0, 200, 0}},
      {{15, 120, 60}, {15, 120, 60}},
  };
  Transform* t = node("Euler");
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.set));
    t->setLocalEulerAngles(c.set);
    // The node is a root, so its local and world angles have to agree.
    EXPECT_TRUE(AnglesNear(t->localEulerAngles(), c.read));
    EXPECT_TRUE(AnglesNear(t->eulerAngles(), c.read));
  }

  // Positive pitch tilts the nose down; right stays level.
  t->setEulerAngles({30, 0, 0});
  EXPECT_LT(t->forward().y, 0.f);
  EXPECT_GT(t->forward().z, 0.f);
  // The nose drops by sin 30 = 0.5 and keeps cos 30 = 0.866 along +z.
  EXPECT_TRUE(Near(t->forward(), {0, -0.5f, 0.8660254f}));
  EXPECT_TRUE(Near(t->right(), kRight));
}

TEST_F(TransformTest, PointsRoundTripAndDirectionsIgnoreScale) {
  Transform* grand = node("Grand", child);
  grand->setLocalPosition({1, -2, 3});
  grand->setLocalEulerAngles({25, 40, 10});
  // The non-uniform scale sits on the last node, below uniformly scaled ancestors, and the inverse
  // has to undo it per axis. No factor is zero, since a zero scale could not be inverted.
  grand->setLocalScale({1, 2, 0.5f});
  for (glm::vec3 p : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-7, 0.5f, 4)}) {
    SCOPED_TRACE(Str(p));
    const glm::vec3 world = grand->transformPoint(p);
    EXPECT_TRUE(Near(world, glm::vec3(grand->localToWorldMatrix() * glm::vec4(p, 1))));
    EXPECT_TRUE(Near(grand->inverseTransformPoint(world), p));
    EXPECT_TRUE(Near(glm::vec3(grand->worldToLocalMatrix() * glm::vec4(world, 1)), p));
  }

  // The child faces -z at scale 6: a direction only turns, a vector also stretches.
  EXPECT_TRUE(Near(child->transformDirection(kForward), -kForward));
  EXPECT_TRUE(Near(child->transformVector(kForward), -6.f * kForward));
  // The input has length sqrt 2 and so does the result: a direction keeps its length and is not
  // normalized.
  EXPECT_TRUE(Near(child->transformDirection({1, 1, 0}), {-1, 1, 0}));
  EXPECT_TRUE(Near(child->inverseTransformDirection(-kForward), kForward));
}

TEST_F(TransformTest, RotateInSelfSpaceTurnsAboutTheTiltedAxes) {
  Transform* self = node("Self");
  Transform* world = node("World");
  // Both start with the same pitch, because from an upright pose a yaw in Self and in World space
  // would give the same result and the test would tell nothing.
  for (Transform* t : {self, world}) t->setEulerAngles({30, 0, 0});

  // Yawing about its own tilted up swings the nose onto the level right axis; yawing about
  // world up keeps the nose's downward tilt.
  self->rotate({0, 90, 0}, Space::Self);
  world->rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(Near(self->forward(), kRight));
  EXPECT_TRUE(Near(self->up(), {0, 0.8660254f, 0.5f}));
  EXPECT_TRUE(Near(world->forward(), {0.8660254f, -0.5f, 0}));
  EXPECT_TRUE(Near(world->up(), {0.5f, 0.8660254f, 0}));
  EXPECT_TRUE(AnglesNear(world->eulerAngles(), {30, 90, 0}));

  // The axis-angle form agrees with the Euler form.
  Transform* axis = node("Axis");
  axis->setEulerAngles({30, 0, 0});
  axis->rotate(kUp, 90.f, Space::Self);
  EXPECT_TRUE(SameRotation(axis->rotation(), self->rotation()));
  // The pose is reset first; otherwise the World turn would be added to the Self turn just made.
  axis->setEulerAngles({30, 0, 0});
  axis->rotate(kUp, 90.f, Space::World);
  EXPECT_TRUE(SameRotation(axis->rotation(), world->rotation()));

  // Under a turned parent, World space is still the world's.
  child->setRotation(glm::identity<glm::quat>());
  child->rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(Near(child->forward(), kRight));
}

TEST_F(TransformTest, TranslateInSelfSpaceFollowsFacingInWorldUnits) {
  // The child faces -z with a lossy scale of 6: Self moves one world unit along its facing.
  const glm::vec3 start = child->position();
  child->translate(kForward, Space::Self);
  EXPECT_TRUE(Near(child->position(), start - kForward));
  // World +z is opposite to the child's facing, so this step undoes the previous one exactly.
  child->translate(kForward, Space::World);
  EXPECT_TRUE(Near(child->position(), start));
  child->translate({2, 0, 0}, Space::Self);
  EXPECT_TRUE(Near(child->position(), start + glm::vec3(-2, 0, 0)));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetAndKeepsUpright) {
  Transform* target = node("Target");
  // The target is offset by (3,0,4) from the child, a distance of 5, hence a forward of
  // (0.6,0,0.8). The child sits under a turned, scaled parent, so this also shows that lookAt
  // works in world space.
  target->setPosition({child->position().x + 3, 0, 4});
  child->lookAt(*target);
  EXPECT_TRUE(Near(child->forward(), {0.6f, 0, 0.8f}));
  EXPECT_TRUE(Near(child->right(), {0.8f, 0, -0.6f}));
  EXPECT_GT(child->up().y, 0.99f);

  // A target below tilts the nose down: positive pitch.
  Transform* t = node("Looker");
  t->lookAt(glm::vec3(0, -1, 1));
  EXPECT_TRUE(AnglesNear(t->eulerAngles(), {45, 0, 0}));

  // Looking at its own position changes nothing.
  const glm::quat before = t->rotation();
  // The direction to the target has zero length here, so there is nothing to normalize and the old
  // rotation has to stay.
  t->lookAt(t->position());
  EXPECT_TRUE(SameRotation(t->rotation(), before));
}

TEST_F(TransformTest, SiblingOrderCanBeRearranged) {
  Transform* a = node("A", child);
  Transform* b = node("B", child);
  Transform* c = node("C", child);
  EXPECT_EQ(names(child->children()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(b->getSiblingIndex(), 1u);

  // The index is the place in the finished list: moving C to 0 shifts A and B back by one and
  // keeps their order.
  c->setSiblingIndex(0);
  EXPECT_EQ(names(child->children()), (std::vector<std::string>{"C", "A", "B"}));
  a->setAsLastSibling();
  EXPECT_EQ(names(child->children()), (std::vector<std::string>{"C", "B", "A"}));
  a->setAsFirstSibling();
  EXPECT_EQ(names(child->children()), (std::vector<std::string>{"A", "C", "B"}));
  a->setSiblingIndex(99);  // past the end means last
  EXPECT_EQ(names(child->children()), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(child->getChild(2), a);
  EXPECT_EQ(child->getChild(3), nullptr);

  // Scene roots are siblings too.
  Transform* other = node("Other");
  // New roots are appended too, so Other follows the fixture's Parent.
  EXPECT_EQ(other->getSiblingIndex(), 1u);
  other->setAsFirstSibling();
  EXPECT_EQ(names(scene->rootTransforms()), (std::vector<std::string>{"Other", "Parent"}));
  EXPECT_EQ(parent->getSiblingIndex(), 1u);
}

TEST_F(TransformTest, FindWalksAPathOfChildNames) {
  Transform* body = node("Body", parent);
  Transform* cap = node("Cap", body);
  EXPECT_EQ(parent->find("Body/Cap"), cap);
  EXPECT_EQ(parent->find("Body"), body);
  EXPECT_EQ(body->find("Cap"), cap);
  EXPECT_EQ(parent->find("Cap"), nullptr);  // only direct children, step by step
  EXPECT_EQ(parent->find("Body/Missing"), nullptr);
  EXPECT_EQ(parent->find("Body/Cap/Deeper"), nullptr);
  EXPECT_EQ(&cap->root(), parent);
}

// The world matrix composed afresh from the local poses up the chain, as the cache must agree.
glm::mat4 ComposedWorld(const Transform& t) {
  // Scale is applied first, then rotation, then translation. Only local values and parent links
  // are read, never localToWorldMatrix(), so a stale cached matrix shows up as a difference. The
  // recursion ends at the root, whose local matrix is its world matrix.
  glm::mat4 local = glm::translate(glm::mat4(1.f), t.localPosition()) *
                    glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.f), t.localScale());
  return t.parent() ? ComposedWorld(*t.parent()) * local : local;
}

::testing::AssertionResult MatrixNear(const glm::mat4& a, const glm::mat4& b, float tol = 1e-3f) {
  // GLM matrices are indexed by column, then row, so column 3 holds the translation. The first
  // entry out of tolerance is reported, and a NaN counts as one.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!(std::abs(a[c][r] - b[c][r]) <= tol))
        return ::testing::AssertionFailure()
               << "entry [" << c << "][" << r << "] " << a[c][r] << " != " << b[c][r];
  return ::testing::AssertionSuccess();
}

TEST_F(TransformTest, ChangeStampFollowsTheWorldPoseOfItselfAndItsAncestors) {
  // Parent > Child > Grand, and Other beside them.
  Transform* grand = node("Grand", child);
  Transform* other = node("Other");
  other->setLocalPosition({0, 5, 0});
  const std::vector<Transform*> all{parent, child, grand, other};
  // An edit and the nodes whose stamp must rise because of it; the others must keep theirs. The
  // cases run in order on one tree and build on each other: one reparents child under other, the
  // next brings it back under parent. Keeping the world pose still counts as a change for the
  // moved subtree, while writing equal values or reordering siblings does not.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Transform*> moved;
  } cases[] = {
      {"nothing", [] {}, {}},
      {"own position",
       [&] {
         grand->setLocalPosition({1, 2, 3});
       },
       {grand}},
      {"middle rotation",
       [&] {
         child->setLocalEulerAngles({0, 10, 0});
       },
       {child, grand}},
      {"root scale",
       [&] {
         parent->setLocalScale({1, 2, 1});
       },
       {parent, child, grand}},
      {"root world position",
       [&] {
         parent->setPosition({0, 0, 7});
       },
       {parent, child, grand}},
      {"same values again",
       [&] {
         parent->setLocalPosition(parent->localPosition());
         child->setLocalRotation(child->localRotation());
         grand->setLocalScale(grand->localScale());
       },
       {}},
      {"reparent keeping the world pose", [&] { child->setParent(other); }, {child, grand}},
      {"reparent keeping the local pose", [&] { child->setParent(parent, false); }, {child, grand}},
      {"moves of two ancestors between looks",
       [&] {
         child->translate({0, 1, 0});
         parent->rotate({0, 45, 0});
       },
       {parent, child, grand}},
      {"sibling order", [&] { other->setAsFirstSibling(); }, {}},
  };
  std::map<Transform*, std::uint64_t> seen;
  for (Transform* t : all) seen[t] = t->changeStamp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    for (Transform* t : all) {
      SCOPED_TRACE(t->gameObject().name);
      const bool moved = std::find(c.moved.begin(), c.moved.end(), t) != c.moved.end();
      // The stamp is read before the matrix, so it has to notice a pending edit by itself. Parents
      // are also looked at before their children here, and that look must not hide the change from
      // the children.
      const std::uint64_t now = t->changeStamp();
      if (moved)
        EXPECT_GT(now, seen[t]);
      else
        EXPECT_EQ(now, seen[t]);
      seen[t] = now;
      EXPECT_TRUE(MatrixNear(t->localToWorldMatrix(), ComposedWorld(*t)));
      EXPECT_TRUE(Near(t->position(), glm::vec3(ComposedWorld(*t)[3])));
    }
  }
  // Stamps are never shared: one comparison tells two transforms' looks apart.
  EXPECT_NE(grand->changeStamp(), other->changeStamp());
}

TEST_F(TransformTest, CachedWorldPoseStaysExactUnderRandomEditsAndLooks) {
  // Random edits of a small tree with looks in between, in any order: every look must match
  // the pose composed afresh, and a stamp moves exactly when something on the chain was edited.
  std::vector<Transform*> nodes{parent, child};
  // Each new node hangs under nodes[i], which gives two branches: parent > child > N1 > N3 and
  // parent > N0 > N2.
  for (int i = 0; i < 4; ++i) nodes.push_back(node("N" + std::to_string(i), nodes[i]));
  // The fixed seed makes a failing run repeatable.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> coord(-3.f, 3.f);
  std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
  std::map<Transform*, std::uint64_t> seen;
  std::map<Transform*, bool> edited;  // this or an ancestor, since the last look
  for (Transform* t : nodes) seen[t] = t->changeStamp();
  // Records an edit of t for its whole subtree. It relies on isChildOf() being true for a node and
  // itself; otherwise t's own edit would not be marked.
  auto markSubtree = [&](Transform* t) {
    for (Transform* n : nodes)
      if (n->isChildOf(*t)) edited[n] = true;
  };
  for (int step = 0; step < 2000; ++step) {
    Transform* t = nodes[pick(rng)];
    const glm::vec3 v(coord(rng), coord(rng), coord(rng));
    switch (rng() % 6) {
      case 0:
        t->setLocalPosition(v);
        break;
      case 1:
        t->setLocalEulerAngles(v * 30.f);
        break;
      case 2:
        // Factors lie between 0.5 and 3.5. Keeping them away from zero matters because setPosition
        // and a world-keeping reparent must invert the scales above the node.
        t->setLocalScale(glm::abs(v) + 0.5f);
        break;
      case 3:
        t->setPosition(v);
        break;
      case 4: {
        Transform* p = rng() % 2 ? nodes[pick(rng)] : nullptr;
        // These picks would leave the tree unchanged, so the step is skipped before markSubtree
        // could record an edit. A null p makes t a root.
        if ((p && p->isChildOf(*t)) || p == t->parent()) continue;  // refused or no change
        t->setParent(p, rng() % 2 == 0);
        break;
      }
      default: {
        // A look without an edit.
        SCOPED_TRACE("step " + std::to_string(step) + " " + t->gameObject().name);
        const std::uint64_t now = t->changeStamp();
        if (edited[t])
          EXPECT_GT(now, seen[t]);
        else
          EXPECT_EQ(now, seen[t]);
        // An ASSERT ends the test at the first wrong matrix, as later steps would build on the
        // same tree.
        ASSERT_TRUE(MatrixNear(t->localToWorldMatrix(), ComposedWorld(*t)));
        seen[t] = now;
        // Only t's mark is cleared. After an edit of parent, a look at child must still leave N1
        // with a rise to report.
        edited[t] = false;
        continue;
      }
    }
    markSubtree(t);
  }
}

TEST_F(TransformTest, RotateAboutAnAxisAgreesWithAngleAxisForEveryAxisAndSpace) {
  // Unit axes in own space (or on a root) take the inline path; the rest the general one.
  struct Case {
    const char* what;
    glm::vec3 axis;
    Space space;
    bool underParent;
  } cases[] = {
      {"unit axis, self", glm::normalize(glm::vec3(1, 2, 3)), Space::Self, true},
      {"unit axis, world, root", glm::vec3(0, 0, 1), Space::World, false},
      {"unit axis, world, under a parent", kUp, Space::World, true},
      {"long axis, self", glm::vec3(0, 5, 0), Space::Self, false},
      {"short axis, world", glm::vec3(0.1f, 0, 0.1f), Space::World, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transform* t = node(c.what, c.underParent ? child : nullptr);
    t->setLocalEulerAngles({10, 20, 30});
    const glm::quat q = Math::angleAxis(37.f, c.axis);
    // The expected rotation is taken before the turn. Multiplying q on the right turns about the
    // node's own axes, on the left about the world's.
    const glm::quat want = c.space == Space::Self ? t->rotation() * q : q * t->rotation();
    const std::uint64_t stamp = t->changeStamp();
    t->rotate(c.axis, 37.f, c.space);
    EXPECT_TRUE(SameRotation(t->rotation(), want));
    const std::uint64_t turned = t->changeStamp();
    EXPECT_GT(turned, stamp);
    // A zero angle must not advance the stamp, whichever axis and space are given.
    t->rotate(c.axis, 0.f, c.space);
    EXPECT_EQ(t->changeStamp(), turned);
  }
  Transform* still = node("Still");
  const std::uint64_t stamp = still->changeStamp();
  still->rotate(kUp, 0.f);
  still->rotate(glm::vec3(0.f), 30.f);  // no axis: no turn
  EXPECT_EQ(still->changeStamp(), stamp);
}

TEST_F(TransformTest, ManySmallTurnsStayUnitAndAddUp) {
  // A spinner's life: 3600 turns of a tenth of a degree make a full circle.
  Transform* t = node("Spinner");
  // The roll tilts the node's up axis away from world up, so turns about the two would end in
  // different poses.
  t->setLocalEulerAngles({0, 0, 15});
  const glm::quat start = t->localRotation();
  for (int i = 0; i < 3600; ++i) t->rotate(kUp, 0.1f);
  EXPECT_NEAR(glm::length(t->localRotation()), 1.f, 1e-6f);
  // A full circle brings the half angle to 180 degrees, which negates the quaternion, so the
  // comparison has to accept -q as well.
  EXPECT_TRUE(SameRotation(t->localRotation(), start));
  for (int i = 0; i < 900; ++i) t->rotate(kUp, 0.1f);
  // 900 further turns of 0.1 make 90 degrees. The right-hand product shows that rotate() without a
  // space argument turns about the node's own axis.
  EXPECT_TRUE(SameRotation(t->localRotation(), start * Math::angleAxis(90.f, kUp)));
}

}  // namespace
}  // namespace od::test
