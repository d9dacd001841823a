#pragma once
#include <nlohmann/json.hpp>

namespace od {

class Scene;
class GameObject;
class Component;

// The scene as JSON, for --dump, scenarios and tools: root objects in order with their world
// pose, components and field values (references as paths).
class SceneDumper {
 public:
  // Keys in the documented order, so dumps diff well.
  using Json = nlohmann::ordered_json;
  static Json dump(const Scene& scene);
  static Json dumpObject(const GameObject& object);
  static Json fields(Component& component);
  // One field's value, or null when the component has no such field.
  static Json field(Component& component, std::string_view field, bool* found = nullptr);
};

}  // namespace od
