// Frame times of the renderer: for the small village (scene 0) and the crowd of 500 objects and
// 50 labels (scene 1) of bench/content, and the game's own gameplay scene during level 5 (its
// managers, HUD, minimap and installation spots) with the player standing and walking, and
// during level 8 (the wind turbines' turning rotors), at each quality level, 600 frames each
// after a warm-up. Each frame runs the whole frame loop and waits for the GL work to finish.
// The walking player goes round a fixed square by the movement keys, two seconds a side, as a
// player at the keyboard does, so its figures are what a player gets.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_render_frames [--size 1280x720] [--frames 600]

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/Window.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/hud/DialogueManager.h"
#include "game/GameComponents.h"
#include "game/gameplay/UIManager.h"
#include "tests/support/TempDir.h"

namespace {

// The walk's sides, each held for kSide frames in turn.
constexpr engine::Key kWalk[] = {engine::Key::W, engine::Key::D, engine::Key::S, engine::Key::A};
constexpr int kSide = 120;

void Walk(engine::Input& input, int frame) {
  if (frame % kSide != 0) return;
  const int side = frame / kSide % 4;
  input.KeyUp(kWalk[(side + 3) % 4]);
  input.KeyDown(kWalk[side]);
}

// The level's opening conversation and its help hold the player still: read them through, as
// the continue and skip buttons do.
void LetThePlayerWalk(engine::Runtime& runtime) {
  for (int i = 0; i < 1200; ++i) {
    DialogueManager* d = DialogueManager::Instance.GetOrNull();
    if (!d || !d->_DialogueBox || !d->_DialogueBox->ActiveInHierarchy()) break;
    d->ContinueDialogue();
    runtime.Frame();
  }
  if (UIManager::_CurrentSkipAction.IsAlive()) UIManager::Instance->SkipHelp();
  runtime.Frame();
}

void StopWalking(engine::Input& input) {
  for (engine::Key k : kWalk) input.KeyUp(k);
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280, height = 720, frames = 600;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--size") std::sscanf(v.c_str(), "%dx%d", &width, &height);
    if (a == "--frames") frames = std::max(1, std::atoi(v.c_str()));
  }
  std::string error;
  auto window = engine::Window::Open({width, height, false, false, "bench"}, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto renderer = engine::Renderer::Create(error);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%s, %dx%d, %d frames\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), width, height, frames);
  // "shadow map": the share of frames that drew the shadow map of the still casters again.
  std::printf("%-8s %-7s %9s %11s %11s %9s %7s %10s\n", "scene", "quality", "fps", "median ms", "p95 ms", "instances", "draws",
              "shadow map");
  const struct {
    const char* name;
    const char* contentDir;
    int buildIndex;
    int level;  // the stored level for the game's scene; 0 for the bench's own
    bool walking;
  } scenes[] = {{"village", MV_BENCH_CONTENT, 0, 0, false},  {"crowd", MV_BENCH_CONTENT, 1, 0, false},
                {"gameplay", MV_CONTENT_DIR, 2, 5, false},   {"walking", MV_CONTENT_DIR, 2, 5, true},
                {"level8", MV_CONTENT_DIR, 2, 8, false}};
  RegisterGameComponents(engine::ComponentRegistry::Global());
  for (const auto& scene : scenes) {
    mvtest::TempDir data("mv-bench");
    engine::RuntimeOptions options;
    options.contentDir = scene.contentDir;
    options.dataDir = data.Path();
    engine::Runtime runtime(options);
    RegisterGameAssets(runtime.Assets());
    if (scene.level > 0) {
      engine::Prefs::SetInt("Level", scene.level);
      engine::Prefs::SetInt("IntroPlayed", 1);
    }
    if (scene.level == 8) {
      // What levels 3 to 7 installed: the collectors, the panels and the first turbine.
      engine::Prefs::SetInt("WaterCollectorsInstalled", 5);
      engine::Prefs::SetInt("SolarPanelsInstalled", 5);
      engine::Prefs::SetInt("WindTurbinesInstalled", 1);
    }
    if (!runtime.Scenes().LoadNow(scene.buildIndex)) return 1;
    // The game's scene activates its level two seconds in.
    for (int i = 0; scene.level > 0 && i < 150; ++i) runtime.Frame();
    engine::World& world = runtime.GetWorld();
    if (scene.walking) LetThePlayerWalk(runtime);
    engine::GameObject* player = world.FindWithTag("Player");
    const engine::Vec3 from = player ? player->GetTransform().Position() : engine::Vec3(0);
    float metres = 0;
    engine::Vec3 last = from;
    int walked = 0;
    auto frame = [&] {
      if (scene.walking) Walk(runtime.Input(), walked++);
      runtime.Frame();
      if (!player) return;
      metres += glm::length(player->GetTransform().Position() - last);
      last = player->GetTransform().Position();
    };
    world.AddPhaseHook(engine::FramePhase::Render, [&] { renderer->Render(world, window->DrawableSize(), nullptr); });
    for (int quality = 0; quality < engine::QualitySettings::kLevelCount; ++quality) {
      engine::QualitySettings::SetQualityLevel(quality);
      for (int i = 0; i < 30; ++i) {
        frame();
        glFinish();
      }
      std::vector<double> ms;
      ms.reserve(static_cast<size_t>(frames));
      int mapsDrawn = 0;
      for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        window->Swap();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        mapsDrawn += renderer->Stats().scene.shadowMapDrawn ? 1 : 0;
      }
      double total = 0;
      for (double m : ms) total += m;
      std::sort(ms.begin(), ms.end());
      auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
      std::printf("%-8s %-7d %9.1f %11.2f %11.2f %9zu %7zu %9.0f%%\n", scene.name, quality,
                  1000.0 * frames / total, at(0.5), at(0.95), renderer->Stats().scene.instances,
                  renderer->Stats().scene.drawCalls + renderer->Stats().uiDrawCalls, 100.0 * mapsDrawn / frames);
    }
    if (scene.walking) std::printf("%-8s the player walked %.0f m\n", scene.name, metres);
    StopWalking(runtime.Input());
    world.DestroyAll();
  }
  return 0;
}
