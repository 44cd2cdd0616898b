#pragma once
// A headless game for the bot to play: the fixture's helpers it works the game with, open to it.

#include "tests/support/HeadlessGame.h"

namespace bot {

class BotGame : public mvtest::HeadlessGame {
 public:
  using HeadlessGame::Find;
  using HeadlessGame::Layout;
  using HeadlessGame::LoadScene;
  using HeadlessGame::PressConfirmKey;
  using HeadlessGame::Runtime;
  using HeadlessGame::Shown;
  using HeadlessGame::StepFrames;
  using HeadlessGame::Tap;
  using HeadlessGame::Type;
  using HeadlessGame::World;
};

}  // namespace bot
