#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace od {

// Types a given message into a given label, as AutoType1 does with its own label: a letter, a
// frame, `letterPause` seconds, for every letter. The message stays set afterwards.
class AutoType final : public Component {
  OD_COMPONENT(AutoType)
 public:
  float letterPause = 0.2f;  // seconds after each letter

 private:
  std::string message;

 public:
  const std::string& typing() const { return message; }

  // Empties `txt` and starts typing `messg` into it.
  void typeText(Text& txt, const std::string& messg);
  Routine TypeText(Text& txt);
  void reflect(Reflector& r) override { r.field("letterPause", letterPause); }
};

}  // namespace od
