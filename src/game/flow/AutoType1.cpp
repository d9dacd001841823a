#include "game/flow/AutoType1.h"

#include "game/flow/Typewriter.h"

namespace od {

void AutoType1::onEnable() {
  txtStory = getComponent<Text>();
  message = txtStory ? txtStory->text : std::string();
  if (txtStory) txtStory->text.clear();
  startCoroutine(TypeText());
}

Routine AutoType1::TypeText() {
  // Its own copy: enabling the component again restarts `message` while this one may go on.
  const std::string text = message;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t n = Typewriter::letterLength(text, at);
    if (Text* label = txtStory.get()) label->text.append(text, at, n);
    at += n;
    co_await NextFrame{};
    co_await WaitForSeconds{letterPause};
  }
  message.clear();
}

}  // namespace od
