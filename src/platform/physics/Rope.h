#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeJoint.h"

namespace od {

// A rope of linked rigid bodies. It starts at its object (the start point, where a winch or a
// crane's tip sits) and hangs along the object's -Y axis, link by link, to the free end, where
// `endBody` (a hook, say) may be tied on. Each link is a capsule of `linkLength` along its own
// Y axis, held to the next by a ball joint (RopeJoint). Links are scene objects of their own at
// the scene root, named after the rope; the rope creates and destroys them.
//
// Indices run from the free end (0) to the start (the last link). The start link hangs from
// `startBody` (or, without one, from a fixed point in the world) unless it is kinematic: then the
// rope keeps it at its own object's pose every step, so the rope follows whatever moves that
// object (the winch of a crane makes it so).
//
// The winch. While `resizable`, a signed speed pays rope out (negative) or winds it in (positive)
// at the start: the top free link slides out of the start link along the rope, and a new link is
// let in once a whole link length has come out, or the top free link is taken away once it has
// gone in; never fewer than `minLinks` nor more than `maxLinks`. The speed eases towards
// `winchVelocity` at `winchAcceleration`, plus a share `winchDamping` per second of what is left.
//
// Holding the length. A chain of light links cannot by itself hold up a load hundreds of times
// heavier at a fixed step: the solver lets it stretch. So the joints are solved
// `solverIterations` times per step, and, with `holdLength`, the end is never let further from
// the start than the rope is long: before each step whatever of the end's speed would carry it
// further is taken away and a stretch already there is pulled back. The load's weight then
// hangs on the rope's length, the links only have to follow.
class Rope final : public Component {
  OD_COMPONENT(Rope)
 public:
  Ref<Rigidbody> startBody;       // what the start hangs from; none: a fixed point in the world
  Ref<Rigidbody> endBody;         // tied to the free end; none: the end hangs free
  glm::vec3 endAnchor{0.f};       // m, where the rope ties on, in endBody's frame
  bool loop = false;              // a closed ring of links round this object (no winch, no ends)
  int linkCount = 8;              // links made by rebuild(), the start link included
  int minLinks = 2;               // the winch never goes below (at least 2)
  int maxLinks = 40;              // nor above
  bool resizable = false;         // the winch may add and remove links
  float linkLength = 0.5f;        // m
  float linkRadius = 0.03f;       // m
  float linkMass = 2.f;           // kg
  int solverIterations = 30;      // per joint and step
  bool collideLinks = true;       // links carry capsules that touch the world
  int linkLayer = 2;              // the links' layer ("Ignore Raycast": wheels and rays pass)
  bool holdLength = true;         // keep the end within the rope's length of the start
  float winchVelocity = 0.f;      // m/s asked of the winch: + winds in, - pays out
  float winchAcceleration = 1.f;  // m/s^2
  float winchDamping = 1.f;       // 1/s

  ~Rope() override;
  void reflect(Reflector& r) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void fixedUpdate() override;

  // Throws the links away and makes linkCount of them (within the limits) along the path: a
  // straight line from the start towards endBody's tie point (or down), or the ring. endBody is
  // brought to the new free end.
  void rebuild();
  // Builds the links on first use.
  const std::vector<Ref<Rigidbody>>& links();
  int count() const { return static_cast<int>(links_.size()); }
  bool built() const { return built_; }
  // From the start point to the free end along the links, m.
  float length() const;
  // How far the free end's tie point is from the start point now, m.
  float span() const;
  float winchSpeed() const { return speed_; }  // m/s, + winding in
  // Bumped whenever links come or go, for whatever draws them.
  std::uint64_t version() const { return version_; }
  // How far the top free link has come out of the start link, m (0 up to a link length).
  float feed() const { return feed_; }

  glm::vec3 startPoint() const;
  glm::vec3 endPoint() const;

 private:
  GameObject* makeLink(int index, const glm::vec3& centre, const glm::quat& rotation);
  RopeJoint* linkUp(GameObject& lower, Rigidbody* upper, const glm::vec3& upperAnchor);
  void destroyLinks();
  void placeKinematicStart();
  void runWinch(float dt);
  void addLink();
  void removeLink();
  void keepLength(float dt);
  Rigidbody* startLink() const;
  RopeJoint* upJointOf(int index) const;  // the joint of link `index` towards the start

  std::vector<Ref<Rigidbody>> links_;
  std::vector<Ref<RopeJoint>> up_;  // up_[i]: link i towards link i + 1 (the ring: last to 0)
  Ref<RopeJoint> endJoint_;         // link 0 to endBody
  Ref<RopeJoint> startJoint_;       // the start link to startBody or the world
  float feed_ = 0.f;
  float speed_ = 0.f;
  std::uint64_t version_ = 0;
  bool built_ = false;
  bool building_ = false;
};

}  // namespace od
