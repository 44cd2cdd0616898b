#pragma once

namespace engine {

class ComponentRegistry;

// The audio source.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
