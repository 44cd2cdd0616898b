#include "app/WindowedGame.h"

#include <csignal>

#include "app/GameSession.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/host/AudioDeviceStarter.h"
#include "engine/host/EventPump.h"
#include "engine/host/SdlAudioOutput.h"
#include "engine/host/Window.h"
#include "engine/platform/Application.h"
#include "engine/render/View.h"
#include "engine/render/gl/FramebufferPixels.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/image/Png.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

}  // namespace

int RunWindowed(const AppOptions& options, const AppSettings& settings, const std::filesystem::path& dataDir) {
  const bool screenshot = !options.screenshot.empty();

  engine::WindowOptions wo;
  wo.width = options.width.value_or(settings.width);
  wo.height = options.height.value_or(settings.height);
  wo.fullscreen = !screenshot && options.fullscreen.value_or(settings.fullscreen);
  wo.vsync = !screenshot;
  std::string error;
  auto window = engine::Window::Open(wo, error);
  if (!window) {
    engine::Console::Error(error + " (for a run without a window use --headless)");
    return 1;
  }
  auto renderer = engine::Renderer::Create(error);
  if (!renderer) {
    engine::Console::Error(error);
    return 1;
  }

  // Screenshots stay silent: the null output keeps what would have played. Otherwise the
  // device opens while the first scene loads and frames run; sound starts when it is open.
  std::unique_ptr<engine::SdlAudioOutput> sound;
  auto soundOpening = screenshot ? nullptr : std::make_unique<engine::AudioDeviceStarter>();

  GameSession session(options, dataDir, /*realTime=*/!screenshot, settings);
  engine::Runtime& runtime = session.Runtime();
  if (!session.Start(options.scene)) return 1;

  engine::World& world = runtime.GetWorld();
  engine::EventPump events(*window);
  int render = world.AddPhaseHook(engine::FramePhase::Render,
                                  [&] { renderer->Render(world, window->DrawableSize(), &events.Pointer()); });

  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  int status = 0;
  for (int frame = 0; !g_stop && !events.QuitRequested(); ++frame) {
    const engine::Vec2 size = window->DrawableSize();
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    // Events between frames, against the widgets as they are now, so this frame's input phase
    // sees them; a screenshot takes no player input.
    renderer->Layout(world, size);
    if (!screenshot) events.Pump(world, renderer->GetLayout(), &runtime.Input());
    if (soundOpening && soundOpening->Poll(sound) && sound) engine::Audio::SetOutput(sound.get());
    if (sound) {
      engine::View ear = engine::ScreenView(world);
      sound->SetListener(ear.position, ear.rotation * engine::kRight);
    }
    runtime.Frame();
    if (screenshot && frame + 1 >= options.frames) {
      if (!engine::WritePng(options.screenshot, engine::ReadFramebufferPixels(window->DrawableSize()), error)) {
        engine::Console::Error("Screenshot: " + error);
        status = 1;
      }
      break;
    }
    window->Swap();
  }
  world.RemovePhaseHook(render);
  engine::Audio::SetOutput(nullptr);
  // Scene objects go while the GL context still exists.
  world.DestroyAll();
  return status;
}
