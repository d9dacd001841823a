/*
 * Puts an instruction on the first child's label and into the briefing, then leaves the closing to
 * a coroutine started by the same call.
 */
#include "game/flow/RunTimeInst.h"

#include "game/flow/AutoType1.h"
#include "game/flow/MissionUI.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace od {

namespace {
GameObject* FirstChild(const Component& c) {
  const auto& children = c.transform().children();
  return children.empty() ? nullptr : &children.front()->gameObject();
}
}  // namespace

void RunTimeInst::ShowInst(const std::string& Inst, int time) {
  GameObject* child = FirstChild(*this);
  if (Text* label = child ? child->getComponent<Text>() : nullptr) label->text = Inst;
  if (auto* image = getComponent<Image>()) image->setEnabled(true);
  if (child) child->setActive(true);
  // Enabling it (if it was off) starts the typing of the text just set.
  if (auto* typer = child ? child->getComponent<AutoType1>() : nullptr) typer->setEnabled(true);
  // With no briefing, or one without a label, the pop-up still shows and closes by itself.
  if (MissionUI* briefing = MissionUI::instance.get(); briefing && briefing->txtMission)
    briefing->txtMission->text = Inst;
  Log::write(kLogPrefix + LogText::printable(Inst));
  startCoroutine(CLoseMe(time));
}

Routine RunTimeInst::CLoseMe(int sec) {
  co_await WaitForSeconds{static_cast<float>(sec)};
  if (auto* image = getComponent<Image>()) image->setEnabled(false);
  // Looked up again rather than kept across the wait, since the children may have changed in the
  // meantime.
  GameObject* child = FirstChild(*this);
  if (child) child->setActive(false);  // stops a typing still under way
  gameObject().setActive(true);
  // Left disabled so that the next ShowInst turns it from off to on, which is what starts the
  // typing.
  if (auto* typer = child ? child->getComponent<AutoType1>() : nullptr) typer->setEnabled(false);
}

}  // namespace od
