#pragma once

namespace od {

class ComponentRegistry;

// Every game component that scene files may name.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace od
