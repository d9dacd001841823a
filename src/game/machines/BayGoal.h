#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// A bay's little job: done once `load` stands inside the box of `size` around this object
// (its own axes ignored: an upright box in the world). The sign says so.
class BayGoal final : public Component {
  OD_COMPONENT(BayGoal)
 public:
  Ref<GameObject> load;
  glm::vec3 size{2.f, 2.f, 2.f};  // m
  std::string task;               // what the sign asks for
  Ref<Text> text;
  bool done = false;  // stays set once reached

  void reflect(Reflector& r) override {
    r.field("load", load);
    r.field("size", size);
    r.field("task", task);
    r.field("text", text);
    r.field("done", done);
  }
  void start() override;
  void update() override;

 private:
  void show();
};

}  // namespace od
