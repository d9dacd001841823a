#pragma once
#include <cstddef>
#include <string>

#include "platform/core/Ref.h"

namespace od {

class GameObject;

// The small moves every task detector makes on the scene objects it is given: objects and
// their children switched on and off, a load's joint and body taken away, a volume or a
// renderer switched, the level's end asked of the game controller. Missing objects are a scene
// author's slip and are passed over without a word.
class DetectorKit {
 public:
  static void show(const Ref<GameObject>& object, bool on);
  static void show(GameObject* object, bool on);
  // Child `index` of `object`, or null.
  static GameObject* child(const GameObject* object, std::size_t index);
  static void showChild(const GameObject* object, std::size_t index, bool on);
  // The load stops hanging from anything and stops being simulated: its joints and its rigid
  // body are switched off now and destroyed at the end of the frame.
  static void removeJointAndBody(GameObject& load);
  // The object's own renderer and its own box volume.
  static void showRenderer(GameObject* object, bool on);
  static void enableBoxVolume(GameObject* object, bool on);
  // The level number the player is on, read afresh.
  static int level();
  static void levelComplete();
  static void gameOver();
  // The instruction pop-up: switched on, the label of its child 0 reading `text`.
  static void showMessage(const Ref<GameObject>& popup, const std::string& text);
};

}  // namespace od
