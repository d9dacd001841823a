#pragma once
#include <string>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// Types the text of the label on its own object letter by letter, each time the component
// becomes enabled: the label is emptied and refilled one letter per step, a step being one
// frame and then `letterPause` seconds of game time, after every letter, the last one included.
// So n letters take n frames plus n * letterPause; at time scale 0 the letters stand still.
class AutoType1 final : public Component {
  OD_COMPONENT(AutoType1)
 public:
  float letterPause = 0.2f;  // seconds after each letter
  AudioClip sound;           // not played by the typing

 private:
  std::string message;  // what is being typed; empty once it is all out
  Ref<Text> txtStory;   // the label on this object, found when enabled

 public:
  const std::string& typing() const { return message; }

  void onEnable() override;
  Routine TypeText();
  void reflect(Reflector& r) override {
    r.field("letterPause", letterPause);
    r.field("sound", sound);
  }
};

}  // namespace od
