/*
 * Keeps one map from level number to script for the whole process; Find hands out a copy, so
 * replacing an entry later leaves it intact.
 */
#include "game/flow/TaskScript.h"

#include <map>
#include <string>

#include "platform/core/Log.h"

namespace od {

namespace {
// Built on first use, so registrations made during static initialisation already find it.
std::map<int, TaskScript::Script>& Scripts() {
  static std::map<int, TaskScript::Script> scripts;
  return scripts;
}
}  // namespace

void TaskScript::Register(int level, Script script) {
  if (level < 1) {
    Log::write("TaskScript: " + std::to_string(level) + " is not a level; script not registered");
    return;
  }
  if (script)
    Scripts()[level] = std::move(script);
  else
    Scripts().erase(level);
}

TaskScript::Script TaskScript::Find(int level) {
  auto it = Scripts().find(level);
  return it != Scripts().end() ? it->second : Script{};
}

}  // namespace od
