#pragma once
// What each graphics quality level (engine::QualitySettings, 0..2) costs and shows.

namespace engine {

enum class ShadowMode { None, Blob, Map };

struct QualityProfile {
  float renderScale;    // share of the window's pixels the 3D view is drawn at
  ShadowMode shadows;
  float drawDistance;   // metres; fog closes in before it
  int shadowMapSize;
};

QualityProfile QualityProfileFor(int level);

}  // namespace engine
