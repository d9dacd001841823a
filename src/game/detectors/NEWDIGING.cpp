/*
 * Runs a two-state bucket with `count` as the state: it fills only while false and dumps only
 * while true, so the two alternate. DigCount picks the heap's stage for each dump and starts the
 * level's end at the third. Dust is started and ended through invoke by method name, matching the
 * names registered in reflect(), so a rename has to touch both.
 */
#include "game/detectors/NEWDIGING.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "game/detectors/DetectorKit.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace od {

namespace {

constexpr int kRequiredLevel = 3;
constexpr float kTilt = 61.f;

// The heap's stage after each dump, with the dump's log line.
struct HeapStage {
  glm::vec3 scale;
  const char* line;
  bool logsCount;  // the line is followed by the new count
};
constexpr std::array<HeapStage, 5> kStages{{
    {{0.4145193f, 0.3645319f, 0.2768267f}, "dig1", true},
    {{0.5502901f, 0.5738575f, 0.459849f}, "dig2", true},
    {{0.6961347f, 0.6966668f, 0.5982989f}, "dig3", true},
    {{0.5265212f, 0.5117211f, 0.4404834f}, "dig4", true},
    {{0.748591f, 0.602946f, 0.5857002f}, "complete1", false},
}};
// Compared after DigCount has gone up, so it is a number of dumps and not an index: the third dump
// uses stage 2.
constexpr int kCompletingDump = 3;

}  // namespace

void NEWDIGING::reflect(Reflector& r) {
  r.field("GravelPlace", GravelPlace);
  r.field("Excavator", Excavator);
  r.field("count", count);
  r.field("isPicked", isPicked);
  r.method("PlayDust", this, &NEWDIGING::PlayDust);
  r.method("StopDust", this, &NEWDIGING::StopDust);
}

void NEWDIGING::onTriggerEnter(Collider& other) {
  const int level = DetectorKit::level();
  if (level != kRequiredLevel) return;
  Log::write(std::to_string(level));
  GameObject& body = other.gameObject();
  if (body.compareTag("DigArea") && !count) fill(body, level);
  if (body.compareTag("GravelPlace") && count) dump(body);
}

void NEWDIGING::fill(GameObject& digArea, int level) {
  Log::write(std::to_string(level));
  DetectorKit::showChild(&gameObject(), 0, true);
  invoke("PlayDust", 0.1f);
  Env::tweens().rotateLocal(transform(), {0.f, 0.f, kTilt}, 1.f);
  count = true;
  GameObject::destroy(&digArea);
  DetectorKit::show(GravelPlace, true);
}

void NEWDIGING::dump(GameObject& gravelPlace) {
  Env::tweens().rotateLocal(transform(), {0.f, 0.f, -kTilt}, 1.f);
  DetectorKit::showChild(&gameObject(), 0, false);
  PlayDust();
  count = false;
  GameObject* heap = DetectorKit::child(&gravelPlace, 0);
  // After five dumps DigCount is 5, one past the last index. The load is already hidden and
  // `count` cleared by then, so a sixth dump still empties the bucket but leaves the heap and the
  // log alone.
  if (DigCount < 0 || DigCount >= static_cast<int>(kStages.size())) return;
  const HeapStage& stage = kStages[static_cast<std::size_t>(DigCount)];
  if (heap) Env::tweens().scale(heap->transform(), stage.scale, 2.f);
  // Started after the tilt above, in the same step: this one prevails and the bucket levels.
  Env::tweens().rotateLocal(transform(), {0.f, 0.f, 0.f}, 1.f);
  ++DigCount;
  // The new count is appended without a space: the first dump reads stage 0, raises DigCount to 1
  // and logs "dig11". The fifth logs "complete1" alone.
  Log::write(stage.logsCount ? stage.line + std::to_string(DigCount) : std::string(stage.line));
  // An equality test, so dumps four and five do not start the completion again.
  if (DigCount == kCompletingDump) startCoroutine(Tarvik());
}

Routine NEWDIGING::Tarvik() {
  co_await WaitForSeconds{3.f};
  DetectorKit::levelComplete();
}

void NEWDIGING::PlayDust() {
  DetectorKit::showChild(&gameObject(), 1, true);
  invoke("StopDust", 5.f);
}

void NEWDIGING::StopDust() {
  DetectorKit::showChild(&gameObject(), 1, false);
}

}  // namespace od
