#pragma once
#include "platform/core/Ref.h"

union SDL_Event;
typedef struct SDL_Window SDL_Window;

namespace od {

class GameObject;
class Scene;

// The F1 inspector (Dear ImGui): the active scene's object tree on the left, the selected
// object's activity, transform and every reflected component field on the right, editable
// while the game runs. While it is open and the pointer or keyboard is over it, the game does
// not get those events.
class ObjectBrowser {
 public:
  ObjectBrowser() = default;
  ~ObjectBrowser();
  ObjectBrowser(const ObjectBrowser&) = delete;
  ObjectBrowser& operator=(const ObjectBrowser&) = delete;

  bool init(SDL_Window* window, void* glContext, bool gles);
  void toggle() { visible_ = !visible_; }
  bool visible() const { return visible_ && ready_; }

  // True when the inspector took the event and the game should not see it.
  bool handle(const SDL_Event& e);
  void draw(Scene* scene);

 private:
  void tree(GameObject& go);
  void details(GameObject& go);

  bool ready_ = false;
  bool visible_ = false;
  Ref<GameObject> selected_;
};

}  // namespace od
