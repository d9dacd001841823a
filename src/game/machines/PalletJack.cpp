/*
 * The button handlers only set flags; fixedUpdate() acts on them and on the axis, moving the forks
 * by one small distance per step. The buttons are handled first, and their end stops return before
 * the axis is looked at.
 */
#include "game/machines/PalletJack.h"

#include <string>

#include "game/machines/LimitedJointStep.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace od {

void PalletJack::reflect(Reflector& r) {
  r.field("lifter", lifter);
  r.field("moveSpeed", moveSpeed);
  r.field("StateHand", StateHand);
  r.field("minHand", minHand);
  r.field("maxHand", maxHand);
  r.method("UpPointerDown", this, &PalletJack::UpPointerDown);
  r.method("UpPointerUp", this, &PalletJack::UpPointerUp);
  r.method("DownPointerDown", this, &PalletJack::DownPointerDown);
  r.method("DownPointerUp", this, &PalletJack::DownPointerUp);
}

void PalletJack::fixedUpdate() {
  StateHand = LimitedJointStep::sample("PalletHand");
  if (!lifter) return;
  Transform& forks = lifter->transform();
  const float move = Env::time().deltaTime() * moveSpeed;
  if (moveUp) {
    Log::write("Lifter y: " + std::to_string(forks.position().y));
    // Tested before the move, so the forks may stop slightly above: from 2.19 a move of 0.04 still
    // goes to 2.23.
    if (forks.localPosition().y >= 2.2f) return;
    forks.translate({0.f, move, 0.f});
  }
  if (moveDown) {
    Log::write("Lifter y: " + std::to_string(forks.position().y));
    if (forks.localPosition().y <= -0.2f) return;
    forks.translate({0.f, -move, 0.f});
  }
  // Added on top of a button's move, so raising by both at once doubles the speed.
  if (StateHand == -1 && forks.localPosition().y > minHand) forks.translate({0.f, -move, 0.f});
  if (StateHand == 1 && forks.localPosition().y < maxHand) forks.translate({0.f, move, 0.f});
}

}  // namespace od
