/*
 * Lets a lifter pick up loads by touch. onTriggerEnter sorts them by tag: a log brings its whole
 * bundle along, a block comes alone. Either way the load is retagged, parented to the lifter, has
 * its colliders refreshed and glides to a fixed local pose within a second.
 */
#include "game/detectors/LifterDetector.h"

#include "game/detectors/DetectorKit.h"
#include "game/machines/LoadPhysics.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/BoxCollider.h"

namespace od {

void LifterDetector::onTriggerEnter(Collider& other) {
  GameObject& body = other.gameObject();
  if (body.compareTag("pickableTree")) takeBundle(body);
  if (body.compareTag("Block")) takeBlock(body);
}

void LifterDetector::takeBundle(GameObject& log) {
  // The new tag stops this log from triggering another pick-up.
  log.tag = "tree";
  DetectorKit::showChild(&log, 0, false);
  // The touched log stands for its bundle: the parent is moved, and the other logs under it
  // follow.
  Transform* bundle = log.transform().parent();
  if (!bundle) return;
  bundle->setParent(&transform(), true);
  // Its shapes move with the lifter from now on, so the machines it drives up to feel them.
  LoadPhysics::refreshColliders(bundle->gameObject());
  TweenService& tweens = Env::tweens();
  tweens.moveLocal(*bundle, {0.8995365f, -0.8517442f, -2.463837f}, 1.f);
  tweens.rotateLocal(*bundle, {-4.582f, 92.242f, -0.179f}, 1.f);
}

void LifterDetector::takeBlock(GameObject& block) {
  block.tag = "Untagged";
  DetectorKit::showChild(&block, 0, false);
  // As a trigger the block no longer collides solidly with the lifter carrying it.
  if (auto* box = block.getComponent<BoxCollider>()) box->isTrigger = true;
  block.transform().setParent(&transform(), true);
  LoadPhysics::refreshColliders(block);
  TweenService& tweens = Env::tweens();
  tweens.moveLocal(block.transform(), {-1.35f, 0.f, 1.74f}, 1.f);
  tweens.rotateLocal(block.transform(), {0.f, 0.f, 0.f}, 1.f);
}

}  // namespace od
