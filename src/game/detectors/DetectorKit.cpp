/*
 * Gives the task detectors null-tolerant shortcuts to scene objects and to the game's state. Most
 * calls reduce to a lookup, a null test and one switch, so detectors can chain them without checks
 * of their own. The class holds no data: the level number comes from Preferences and the level's
 * end goes to GameManager.
 */
#include "game/detectors/DetectorKit.h"

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace od {

void DetectorKit::show(const Ref<GameObject>& object, bool on) {
  show(object.get(), on);
}

void DetectorKit::show(GameObject* object, bool on) {
  if (object) object->setActive(on);
}

GameObject* DetectorKit::child(const GameObject* object, std::size_t index) {
  if (!object) return nullptr;
  // An index with no child gives null here, which showChild passes on to show as a no-op.
  Transform* t = object->transform().getChild(index);
  return t ? &t->gameObject() : nullptr;
}

void DetectorKit::showChild(const GameObject* object, std::size_t index, bool on) {
  show(child(object, index), on);
}

void DetectorKit::removeJointAndBody(GameObject& load) {
  // A load may carry several joints, so all are taken, and before the body they act on.
  for (Joint* joint : load.getComponents<Joint>()) {
    joint->setEnabled(false);
    GameObject::destroy(joint);
  }
  if (auto* body = load.getComponent<Rigidbody>()) {
    body->setEnabled(false);
    GameObject::destroy(body);
  }
}

void DetectorKit::showRenderer(GameObject* object, bool on) {
  if (!object) return;
  if (auto* r = object->getComponent<Renderer>()) r->setEnabled(on);
}

void DetectorKit::enableBoxVolume(GameObject* object, bool on) {
  if (!object) return;
  if (auto* box = object->getComponent<BoxCollider>()) box->setEnabled(on);
}

int DetectorKit::level() {
  return Preferences::Instance().Level();
}

void DetectorKit::levelComplete() {
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

void DetectorKit::gameOver() {
  if (GameManager::Instance) GameManager::Instance->GameOver();
}

void DetectorKit::showMessage(const Ref<GameObject>& popup, const std::string& text) {
  if (!popup) return;
  popup->setActive(true);
  // The pop-up is already on by now, so one without a child or Text still appears, with its old
  // content.
  if (GameObject* label = child(popup.get(), 0))
    if (auto* t = label->getComponent<Text>()) t->text = text;
}

}  // namespace od
