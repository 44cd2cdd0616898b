#pragma once
// The components of game/hud/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterHudComponents(engine::ComponentRegistry& registry);
