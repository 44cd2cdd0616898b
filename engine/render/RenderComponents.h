/*
 * Declares the single entry point that registers the render components.
 */
#pragma once


namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
