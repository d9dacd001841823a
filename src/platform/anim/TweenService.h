#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Tween.h"

namespace od {

class GameObject;
class Object;
class Transform;

// Moves, turns, scales and aims objects over a duration. Reached through Env::tweens(); the
// engine steps it once a frame, after the delayed calls and before LateUpdate (see Engine.h),
// so cameras that follow in LateUpdate see this frame's pose.
//
//   Tween t = Env::tweens().moveLocal(load, {0, 0, 0}, 0.25f);      // slides onto the hook
//   Env::tweens().scale(gauge, 1.25f, 1.f).setLoops(-1, LoopType::Yoyo);  // pulses forever
//   Env::tweens().stopAll(gauge);                                    // and stops
//
// Time. A tween runs in game time (held at time scale 0) unless setUnscaledTime() is called.
// Its clock starts when it is started: one started during a frame has moved by nothing in that
// frame's step and finishes in the first step at least `duration` seconds later. A duration of
// 0 (or less) lands on the target in the next step (still within the same frame when started
// from Update or a physics callback).
//
// Values. The start value is the object's value when the tween starts moving (after its
// delay); the target is fixed when the tween is made. Rotations go along the shortest arc to
// the target orientation, so a turn of more than 180 degrees takes the short way round. lookAt
// aims the object's forward (+z) at the point as seen from where the object is when it starts
// moving, with the world up kept up.
//
// One property, one tween: positions (each local axis on its own), rotation and scale are each
// driven by at most one tween. A tween that starts moving takes its properties over from the
// tweens already driving them; the one started later prevails. The older one ends silently
// (no callback) once it has nothing left to drive: a whole-position tween that loses its X
// axis to a moveLocalX keeps driving Y and Z, but a world move or a rotation is ended outright.
//
// Lifetime. A tween holds its object weakly: when the object is destroyed its tweens end at the
// next step, silently. Deactivating an object does not pause its tweens. stopAll ends them at
// once. Nothing is allocated per frame: slots are kept and reused once tweens have run (only
// a callback too big for std::function's own storage allocates, once, when it is set).
class TweenService {
 public:
  TweenService();
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // World position.
  Tween move(Transform& target, glm::vec3 position, float seconds);
  // Local position, whole or one axis (the others are left alone).
  Tween moveLocal(Transform& target, glm::vec3 localPosition, float seconds);
  Tween moveLocalX(Transform& target, float x, float seconds);
  Tween moveLocalY(Transform& target, float y, float seconds);
  Tween moveLocalZ(Transform& target, float z, float seconds);
  // World or local rotation to Euler angles in degrees.
  Tween rotate(Transform& target, glm::vec3 eulerDegrees, float seconds);
  Tween rotateLocal(Transform& target, glm::vec3 localEulerDegrees, float seconds);
  // Local scale; the float form is uniform.
  Tween scale(Transform& target, glm::vec3 localScale, float seconds);
  Tween scale(Transform& target, float uniformScale, float seconds);
  // Turns the object to look at a world point.
  Tween lookAt(Transform& target, glm::vec3 worldPoint, float seconds);

  // Ends every tween of the object (waiting ones too) and returns how many. With `complete`
  // each jumps to its end and its callback runs, in the order they were started; tweens that
  // those callbacks start are not stopped.
  int stopAll(const Transform& target, bool complete = false);
  int stopAll(const GameObject& target, bool complete = false);
  bool isTweening(const Transform& target) const;
  // Tweens running or waiting (those of an object destroyed since the last step included).
  std::size_t activeCount() const { return active_; }

  // Engine side, once per frame: advances every tween by the clock it runs on (Env::time()).
  // Tweens started by the callbacks of this step first move in the next one.
  void step();

 private:
  friend class Tween;
  enum class Kind : std::uint8_t { Move, MoveLocal, Rotate, RotateLocal, Scale, LookAt };
  // The properties a tween drives, one bit each.
  enum Channel : std::uint8_t {
    kPosX = 1,
    kPosY = 2,
    kPosZ = 4,
    kPosition = kPosX | kPosY | kPosZ,
    kRotation = 8,
    kScale = 16,
  };
  static constexpr std::uint32_t kNone = 0xffffffffu;
  struct Slot {
    std::uint32_t generation = 0;
    bool live = false;
    bool begun = false;
    bool unscaled = false;
    bool linked = false;
    Kind kind = Kind::Move;
    std::uint8_t channels = 0;
    Ease ease = Easing::kDefault;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // negative: endless
    float duration = 0.f;
    float delay = 0.f;
    double startGame = 0.0;  // the clocks when the tween was made
    double startReal = 0.0;
    Transform* target = nullptr;
    std::weak_ptr<const void> targetToken;
    std::weak_ptr<const void> linkToken;
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};
    glm::quat rotFrom{1.f, 0.f, 0.f, 0.f};
    glm::quat rotTo{1.f, 0.f, 0.f, 0.f};
    std::function<void()> onComplete;
    std::uint64_t serial = 0;    // start order
    std::uint32_t prev = kNone;  // the object's other tweens, in start order
    std::uint32_t next = kNone;
  };
  // The tweens of one object, as a list through the slots, in a table keyed by the object's
  // transform (open addressing), so taking over and stopping look at that object's tweens
  // alone.
  struct Bucket {
    const Transform* key = nullptr;
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
  };
  struct Entry {  // one tween in start order
    std::uint32_t index;
    std::uint32_t generation;
  };

  // Seconds as a tween keeps them: negative and non-finite values count as 0.
  static float sane(float seconds);
  Tween start(Transform& target, Kind kind, std::uint8_t channels, glm::vec3 to, float seconds);
  Slot* slot(std::uint32_t index, std::uint32_t generation);
  const Slot* slot(std::uint32_t index, std::uint32_t generation) const;
  bool targetAlive(const Slot& s) const;
  // Reads the start value; with `claim`, takes its properties over from other tweens.
  void begin(std::uint32_t index, bool claim);
  // Writes the value at `eased` (the curve's output, 0 at the start and 1 at the target).
  void apply(Slot& s, float eased);
  // Ends the tween in the slot and frees it; with `complete`, lands it at the end of play
  // `lastLeg` and hands its callback back, to be run once nothing of the slot is touched.
  std::function<void()> finish(std::uint32_t index, bool complete, int lastLeg);
  void stop(std::uint32_t index, std::uint32_t generation, bool complete);

  Bucket* findBucket(const Transform* key);
  const Bucket* findBucket(const Transform* key) const;
  Bucket& bucketFor(const Transform* key);  // found or added
  void eraseBucket(const Transform* key);
  void link(std::uint32_t index);
  void unlink(std::uint32_t index);

  std::vector<Slot> slots_;
  std::vector<Bucket> buckets_;  // size a power of two, at most half full
  std::size_t bucketsUsed_ = 0;
  std::uint64_t nextSerial_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> order_;
  std::size_t active_ = 0;
  bool stepping_ = false;
};

}  // namespace od
