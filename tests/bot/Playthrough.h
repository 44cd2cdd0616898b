#pragma once
// How the bot plays the game: from the start-up scene through the menu's Play, then each level
// from its start to its level-complete screen, following the minimap's targets and the objective
// line, and the screen's Next. Each step checks the objective line it expects, in the bot's
// language; a level it cannot finish throws BotFailure naming the level and the step.

#include "tests/bot/Bot.h"

namespace bot {

class Playthrough {
 public:
  explicit Playthrough(Bot& bot) : bot_(bot) {}

  // From the start-up scene's loading bar to the menu, the language's button, Play, and the
  // first level's script running.
  void StartFromMenu();
  // Its two halves: the menu's home panel with a user name, and Play from there.
  void OpenMenu();
  void Play();
  // The level that runs now, from its start to its level-complete screen.
  void PlayLevel(int level);
  // Next on the level-complete screen, until the next level's script runs (level 1 after the last).
  void Next(int level);
  // The level that runs now, left alone until its countdown ends and the level-fail screen shows.
  void RunOutOfTime(int level);
  // Replay on the level-fail screen, until the same level's script runs again in the new scene.
  void Replay(int level);
  // The gameplay scene's level count, once it runs.
  int Levels() const;

 private:
  void Level1();
  void Level2();
  void Level3();
  void NeighbourLevel(int level);
  void BuyingLevel(int level);

  // The conversation that shows now or within a second, read to its end.
  void Converse();
  void ExpectObjective(std::string_view english, std::string_view bengali);
  // Walks to the nearest target on the minimap until the prompt shows, and takes it.
  void TakeAtTarget(std::string_view prompt);
  // The help panel's skip, once the panel shows.
  void SkipHelp();

  Bot& bot_;
};

}  // namespace bot
