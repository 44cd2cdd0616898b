#pragma once
// The autoplay bot's hands on a headless game. It maps where the player can walk in the scene
// now loaded (again after every load), walks the player there by the movement keys, takes
// prompts with the confirm key, taps widgets where they are laid out and waits game or
// wall-clock time. It reads the game's state to decide and acts only through input.
//
// The river is crossed as a player crosses it: a walk to a place on the other bank goes to the
// boat's spot, takes its prompt and walks on from where the boat lands.
//
// What it cannot do throws BotFailure, whose message names what the bot was doing, why it
// failed, where the player stood and the objective line.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "tests/bot/BotGame.h"
#include "tests/bot/PathFinder.h"
#include "tests/bot/Pilot.h"
#include "tests/bot/WalkGrid.h"

namespace engine {
class BoxCollider;
class Text;
}  // namespace engine

namespace bot {

class BotFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether p lies over the box's footprint (height aside), the box moved by `offset`.
bool Over(const engine::BoxCollider& box, engine::Vec3 p, engine::Vec3 offset = {});

// The language the player chose, in which the bot expects the game's texts.
enum class Language { English, Bengali };

class Bot {
 public:
  explicit Bot(BotGame& game, Language language = Language::English);

  BotGame& Game() { return game_; }
  Language Speaks() const { return language_; }
  // The text of the bot's language.
  std::string_view Words(std::string_view english, std::string_view bengali) const {
    return language_ == Language::English ? english : bengali;
  }

  // Names a step in failure messages for as long as it lives, inside the steps around it.
  class Doing {
   public:
    Doing(Bot& bot, std::string what);
    ~Doing();
    Doing(const Doing&) = delete;
    Doing& operator=(const Doing&) = delete;

   private:
    Bot& bot_;
  };

  engine::Vec3 Player();
  // The walkable map of the scene as it stands now, and the boat's link between the banks; made
  // on first use after each load.
  WalkGrid& Map();
  // The path the player would walk from where it stands, to the boat when the goal is across.
  std::optional<Path> PlanTo(engine::Vec3 goal);
  // The same on foot only.
  std::optional<Path> PlanOnFootTo(engine::Vec3 goal);

  // Walks to within radius of the goal (on the ground: height does not count) and waits for
  // the player to stop. Fails when the goal cannot be reached or the walk does not get there.
  void WalkTo(engine::Vec3 goal, float radius = 0.5f);
  // Walks towards the goal until `done` holds, which is checked each frame; fails when the
  // player arrives within radius and it still does not hold.
  void WalkUntil(engine::Vec3 goal, const std::function<bool()>& done, float radius = 0.5f);

  // Frames of game time.
  void Wait(double seconds);
  // Frames until `done` holds; fails after the given seconds of game time.
  void WaitUntil(const std::function<bool()>& done, double seconds, std::string_view what);
  // Moves the virtual wall clock on, as when the game sits in the background, then runs a frame.
  void WaitWallClock(std::chrono::seconds s);
  // Frames, with real time for the backend's workers between them, until `done` holds; fails
  // after ten seconds of real time.
  void WaitForServices(const std::function<bool()>& done, std::string_view what);

  // A tap in the middle of the named widget, as laid out: fails when it is not on screen.
  void TapWidget(std::string_view name);
  // The same for a widget whose name is not the only one of its kind.
  void TapWidget(engine::GameObject& widget);
  // A tap on the named text field, then the text typed into it (the field is taken to be empty).
  void TypeInto(std::string_view field, std::string_view text);
  // Waits until the interaction or item prompt shows the text, then takes it: with the confirm
  // key when it is the only prompt shown, else with a tap on it.
  void TakePrompt(std::string_view text, double seconds = 2.0);
  // Whether the interaction or the item prompt shows the text now.
  bool PromptShows(std::string_view text);
  // The interaction prompt's text, empty while it is hidden.
  std::string Prompt();
  // Whether the named widget is on screen now.
  bool Showing(std::string_view name);
  // Taps the dialogue box's continue button, each time it takes a tap, until the box closes.
  void FinishDialogue();
  bool DialogueShown();
  // The objective line, empty when there is none.
  std::string Objective();
  // The banner's text while the banner shows, else empty.
  std::string Banner();
  // What the minimap marks now (targets shown in the scene), the nearest to the player first.
  std::vector<engine::GameObject*> Targets();

  [[noreturn]] void Fail(std::string_view why);
  std::string Context();

  // The longest a walk may take: generous for the path's length at a walk.
  static double WalkSeconds(float pathLength) { return 10.0 + 1.5 * pathLength / 2.0; }

 private:
  enum class Leg { Arrived, Done, Stuck };
  // One path followed until arrival (and rest) or until `until` holds, if given.
  Leg Follow(const Path& path, float radius, const std::function<bool()>& until);
  // A walk until arrival or until `done` holds, with fresh plans when the player gets stuck.
  void Walk(engine::Vec3 goal, float radius, const std::function<bool()>* done);
  // The boat's prompt at an end of its link: 0 by the village, 1 in the garden.
  std::string_view BoatPrompt(size_t end) const;
  // Takes the boat from the end of a link the player stands at.
  void Cross(size_t end);
  void MapRiver(const WalkGrid& map);
  void Step();
  engine::GameObject& PlayerObject();
  engine::Text* ShownPrompt(std::string_view text);

  BotGame& game_;
  Language language_;
  Pilot pilot_;
  engine::Ref<engine::GameObject> mapped_;  // the player object the map was made for
  std::unique_ptr<WalkGrid> map_;
  std::vector<Link> river_;                 // none, or the boat's, its ends on the village and garden banks
  std::vector<std::string> doing_;
};

}  // namespace bot
