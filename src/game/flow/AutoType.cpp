/*
 * Empties the label at once and refills it from a coroutine, one letter per step.
 */
#include "game/flow/AutoType.h"

#include "game/flow/Typewriter.h"

namespace od {

void AutoType::typeText(Text& txt, const std::string& messg) {
  message = messg;
  txt.text.clear();
  startCoroutine(TypeText(txt));
}

Routine AutoType::TypeText(Text& txt) {
  Ref<Text> label(&txt);  // the label may go before the typing ends
  // A copy, because another typeText() call replaces `message` while this coroutine is still
  // waiting between letters.
  const std::string text = message;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t n = Typewriter::letterLength(text, at);
    if (Text* t = label.get()) t->text.append(text, at, n);
    at += n;
    co_await NextFrame{};
    co_await WaitForSeconds{letterPause};
  }
}

}  // namespace od
