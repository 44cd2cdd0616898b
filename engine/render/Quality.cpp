/*
 * Maps a quality level to a fixed profile; any level except 0 and 1 gets the highest.
 */
#include "engine/render/Quality.h"

namespace engine {

QualityProfile QualityProfileFor(int level) {
  switch (level) {
    case 0: return {0.6f, ShadowMode::None, 60, 0};
    case 1: return {0.85f, ShadowMode::Blob, 120, 0};
    default: return {1.0f, ShadowMode::Map, 250, 2048};
  }
}

}  // namespace engine
