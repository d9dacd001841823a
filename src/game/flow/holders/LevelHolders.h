#pragma once

namespace od {

class ComponentRegistry;

// Every level data holder class, for scene files.
void RegisterLevelHolders(ComponentRegistry& registry);

}  // namespace od
