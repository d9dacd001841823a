#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace od {

class Component;

// Component classes by their type name, for scene files. Registration is explicit (see
// registerPlatformComponents and the game's own list) so nothing depends on static-init order.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& global();

  template <class T>
  void add() {
    add(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  void add(std::string typeName, Factory factory);
  bool has(std::string_view typeName) const;
  std::unique_ptr<Component> create(std::string_view typeName) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// The engine's own components (UI basics, key bindings...).
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace od
