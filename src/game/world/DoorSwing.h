#pragma once
#include <string>

namespace od {

class GameObject;

// How the doors and barriers of the world play their states: `state` on the Animator of
// `leaf`. When the leaf is still swinging the opposite way (`opposite` playing and not done),
// and the two states are mirror images of one length in its controller, the new state starts
// at the mirrored point, so a door that is cut short turns back from where it stands instead
// of jumping to the start of the other swing. Otherwise it is a plain play, which continues a
// state that is already playing.
class DoorSwing {
 public:
  static void play(GameObject* leaf, const std::string& state, const std::string& opposite);
};

}  // namespace od
