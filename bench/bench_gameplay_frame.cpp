// One headless frame of the gameplay scene during level 5, once the four solar panels are bought
// and their spots marked on the minimap: every manager, the HUD, the minimap's targets and
// physics, with the embedded backend's frame hook, the player walking to and fro by the keys.

#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/hud/MiniMapManager.h"
#include "tests/bot/Bot.h"
#include "tests/bot/NewGame.h"

namespace {

// The tests' fixture, run outside a test.
struct Game : bot::NewGame {
  void TestBody() override {}
};

// Frames each way: two seconds of walking.
constexpr int kLeg = 120;

void BM_GameplayFrameLevel5(benchmark::State& state) {
  engine::NullAudioOutput sounds;
  engine::Audio::SetOutput(&sounds);
  {
    Game game;
    engine::Prefs::SetInt("IntroPlayed", 1);
    engine::Prefs::SetInt("Level", 5);
    engine::Prefs::SetInt("Currency", 9999);
    engine::Prefs::SetInt("SolarPanelsInstalled", 1);
    game.LoadScene(2);
    bot::Bot bot(game);
    bot.WaitUntil([&] { return bot.DialogueShown(); }, 3.0, "level 5's opening conversation");
    bot.FinishDialogue();
    bot.TapWidget("SkipButton");
    bot.TapWidget("ShopButton");
    for (int i = 0; i < 4; ++i) bot.TapWidget("SolarPanelBuyButton");
    bot.TapWidget("CloseShopButton");
    if (MiniMapManager::Instance->_TargetObjects.size() != 4) state.SkipWithError("the spots are not on the minimap");

    engine::Input& input = game.Runtime().Input();
    int frame = 0;
    input.KeyDown(engine::Key::W);
    for (auto _ : state) {
      if (++frame % kLeg == 0) {
        const bool forward = frame / kLeg % 2 == 0;
        input.KeyUp(forward ? engine::Key::S : engine::Key::W);
        input.KeyDown(forward ? engine::Key::W : engine::Key::S);
      }
      game.StepFrames(1);
    }
    input.KeyUp(engine::Key::W);
    input.KeyUp(engine::Key::S);
  }
  engine::Audio::SetOutput(nullptr);
}
BENCHMARK(BM_GameplayFrameLevel5)->Unit(benchmark::kMicrosecond);

}  // namespace
