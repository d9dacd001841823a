/*
 * Keeps a table from component type names to factories, so that a component can be built from a
 * name given as text.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Component.h"

namespace od {

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::add(std::string typeName, Factory factory) {
  // Adding a name a second time replaces its factory.
  factories_[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::has(std::string_view typeName) const {
  return factories_.find(typeName) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  // An unknown name gives null, which the caller has to check for.
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

}  // namespace od
