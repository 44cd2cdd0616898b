// Prints what scene files may say, from the component registry: every component type with its
// fields' kinds and its bindable operations. The content generator checks its output against it.
#include <iostream>

#include "engine/runtime/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameComponents.h"

int main() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  std::cout << registry.Schema().dump(1) << "\n";
  return 0;
}
