/*
 * Draws an ImGui window over the game and edits live objects through it. init must succeed before
 * anything shows; then each event goes through handle and each frame through draw, which builds
 * the tree, keeps the clicked object in selected_ and passes it to details. There the components
 * reflect their fields into a FieldEditor, whose widgets write straight into the component's
 * memory, while activity and transform go through setters.
 */
#include "platform/window/ObjectBrowser.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Scene.h"

namespace od {

namespace {
// One widget per reflected field; what ImGui cannot edit in place is shown as text.
class FieldEditor final : public Reflector {
 public:
  // The variant's pointer type picks the show overload, and the name serves as both the label and
  // the widget's ImGui ID.
  void field(std::string_view name, FieldPtr ptr) override {
    std::string label(name);
    std::visit([&](auto* p) { show(label, p); }, ptr);
  }
  using Reflector::field;

 private:
  static void show(const std::string& l, bool* v) { ImGui::Checkbox(l.c_str(), v); }
  static void show(const std::string& l, int* v) { ImGui::DragInt(l.c_str(), v); }
  static void show(const std::string& l, float* v) { ImGui::DragFloat(l.c_str(), v, 0.01f); }
  static void show(const std::string& l, std::string* v) {
    // Takes 511 bytes and a terminator. The string is written back only after an edit, so merely
    // showing a longer one leaves it whole.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s", v->c_str());
    if (ImGui::InputText(l.c_str(), buf, sizeof buf)) *v = buf;
  }
  static void show(const std::string& l, glm::vec2* v) {
    ImGui::DragFloat2(l.c_str(), &v->x, 0.01f);
  }
  static void show(const std::string& l, glm::vec3* v) {
    ImGui::DragFloat3(l.c_str(), &v->x, 0.01f);
  }
  static void show(const std::string& l, glm::vec4* v) {
    // Colours are the vec4 fields named so ("color", "clearColor", "pressedColor"...).
    if (l.find("olor") != std::string::npos)
      ImGui::ColorEdit4(l.c_str(), &v->x, ImGuiColorEditFlags_Float);
    else
      ImGui::DragFloat4(l.c_str(), &v->x, 0.01f);
  }
  static void show(const std::string& l, RefBase* v) {
    GameObject* go = v->targetObject();
    ImGui::Text("%s: %s", l.c_str(), go ? go->path().c_str() : "none");
  }
  static void show(const std::string& l, AssetRef* v) {
    ImGui::Text("%s: %s", l.c_str(), v->empty() ? "none" : v->path.c_str());
  }
  // Types without an overload of their own land here, as an exact non-template match is preferred.
  template <class T>
  static void show(const std::string& l, T*) {
    ImGui::TextDisabled("%s", l.c_str());
  }
};
}  // namespace

// The backend frees GL objects, so the context must still be alive. The order is the reverse of
// init.
ObjectBrowser::~ObjectBrowser() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ObjectBrowser::init(SDL_Window* window, void* glContext, bool gles) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  // Set only once both backends run: a failed init has already undone itself, and the destructor
  // must not do it again.
  ready_ = true;
  return true;
}

bool ObjectBrowser::handle(const SDL_Event& e) {
  if (!visible()) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  // ImGui works these flags out in NewFrame, so they tell what the last drawn frame wanted.
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ObjectBrowser::tree(GameObject& go) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
  if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.5f, 0.5f, 0.5f, 1));
  // The object's address is the ID, so siblings of the same name open and close separately.
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&go), flags, "%s", go.name.c_str());
  if (!go.activeInHierarchy()) ImGui::PopStyleColor();
  // Refers to the node just made, so it must come before the children are drawn.
  if (ImGui::IsItemClicked()) selected_ = &go;
  if (open) {
    for (Transform* child : go.transform().children()) tree(child->gameObject());
    // Leaves count as open too, and every open node must be popped.
    ImGui::TreePop();
  }
}

void ObjectBrowser::details(GameObject& go) {
  ImGui::Text("%s", go.path().c_str());
  bool active = go.activeSelf();
  if (ImGui::Checkbox("active", &active)) go.setActive(active);
  ImGui::Text("tag %s, layer %d", go.tag.c_str(), go.layer);
  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
    Transform& t = go.transform();
    // Copies, written back through the setters only when a widget changed them.
    glm::vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.setLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &r.x, 0.5f)) t.setLocalEulerAngles(r);
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.setLocalScale(s);
  }
  int index = 0;
  for (const auto& c : go.components()) {
    // Without an ID for each component, the "##enabled" boxes and equal field names would clash.
    ImGui::PushID(index++);
    bool enabled = c->enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) c->setEnabled(enabled);
    ImGui::SameLine();
    if (ImGui::CollapsingHeader(c->typeName(), ImGuiTreeNodeFlags_DefaultOpen)) {
      FieldEditor editor;
      c->reflect(editor);
    }
    ImGui::PopID();
  }
}

void ObjectBrowser::draw(Scene* scene) {
  if (!visible()) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // No ini file is kept, so these defaults apply at the start of each run.
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(720, 480), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene inspector (F1)")) {
    if (!scene) {
      ImGui::Text("no scene");
    } else {
      ImGui::Text("%s, %zu objects", scene->name().c_str(), scene->objectCount());
      // Something to look at from the start: the first root object.
      if (!selected_.get() && !scene->rootTransforms().empty())
        selected_ = &scene->rootTransforms().front()->gameObject();
      ImGui::BeginChild("tree", ImVec2(260, 0), true);
      for (Transform* root : scene->rootTransforms()) tree(root->gameObject());
      ImGui::EndChild();
      ImGui::SameLine();
      ImGui::BeginChild("details", ImVec2(0, 0), true);
      if (GameObject* go = selected_.get())
        details(*go);
      else
        ImGui::TextDisabled("select an object");
      ImGui::EndChild();
    }
  }
  // End is due even when Begin returned false for a collapsed window.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace od
