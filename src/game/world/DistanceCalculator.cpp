/*
 * Measures the separation from Target in two places: update() reports a loss at MinimumDistance or
 * beyond, the trigger handler a win below it, so one distance cannot give both. update() first
 * refreshes armed through holdsHere(), which may clear the switch shared by the whole class.
 */
#include "game/world/DistanceCalculator.h"

#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace od {

DistanceCalculator::Arming DistanceCalculator::CheckDistance;

DistanceCalculator::Arming& DistanceCalculator::Arming::operator=(bool on) {
  on_ = on;
  // Arming again in another level moves the arming there, since the level is noted on each
  // assignment.
  level_ = on ? Preferences::Instance().Level() : 0;
  return *this;
}

bool DistanceCalculator::holdsHere() {
  if (!CheckDistance) return false;
  const int level = Preferences::Instance().Level();
  if (CheckDistance.level() == level) return true;
  Log::write("DistanceCalculator: the escort check armed in level " +
             std::to_string(CheckDistance.level()) + " does not hold in level " +
             std::to_string(level) + "; disarmed");
  // Goes through operator=, which also zeroes the level; later calls return at the first test, so
  // the line is logged once per arming.
  CheckDistance = false;
  return false;
}

float DistanceCalculator::distance() const {
  // A missing Target reads as 0, which would pass for close, so both callers test Target first.
  return Target ? glm::distance(transform().position(), Target->transform().position()) : 0.f;
}

void DistanceCalculator::start() {
  armed = holdsHere();
}

void DistanceCalculator::update() {
  armed = holdsHere();
  if (!armed || !Target) return;
  if (distance() >= MinimumDistance && GameManager::Instance) GameManager::Instance->GameOver();
}

void DistanceCalculator::onTriggerEnter(Collider& other) {
  if (!other.compareTag("destination") || !Target) return;
  if (distance() >= MinimumDistance) return;
  if (auto* body = gameObject().getComponentInParent<Rigidbody>()) body->isKinematic = true;
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace od
