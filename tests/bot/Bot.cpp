/*
 * Plays the game through simulated input: it plans paths over a walk grid, steers along them frame
 * by frame, taps widgets and reads what is on screen. A walk plans from where the player stands,
 * follows the path, and plans again when stuck or after the boat has crossed the river. The map
 * and the river crossing are built together on first need and kept while the player object stays
 * the same. Waiting and walking step the game themselves, and what cannot be done ends in Fail,
 * which throws with the nested activities under way.
 */
#include "tests/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Widgets.h"
#include "game/world/BoatTrigger.h"
#include "game/player/CharacterControllerCustom.h"
#include "game/hud/DialogueManager.h"
#include "game/gameplay/GameManager.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/ObjectiveManager.h"
#include "game/gameplay/UIManager.h"

namespace bot {
namespace {

// Kept between the player's capsule and walls on the map, so that a path never grazes them.
constexpr float kClearance = 0.2f;
constexpr float kCellSize = 0.5f;
// A walk that gains less than this in a second of game time, twice running, is stuck.
constexpr float kProgressPerSecond = 0.3f;
constexpr int kPlans = 4;
constexpr int kLongestDialogue = 100;

std::string Format(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// Tenths of a metre; a coordinate just below zero shows as 0.0.
std::string At(engine::Vec3 p) {
  // Adding 0.0f turns a negative zero into a plain one: -0.04 becomes -0.4, rounds to -0, and
  // would print as "-0.0" without it.
  auto tenths = [](float v) { return std::round(v * 10.0f) / 10.0f + 0.0f; };
  return Format("(%.1f, %.1f, %.1f)", tenths(p.x), tenths(p.y), tenths(p.z));
}

float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

engine::GameObject* FirstButtonUnder(engine::GameObject& root) {
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    engine::GameObject* child = root.Child(i);
    if (!child->ActiveSelf()) continue;
    if (child->GetComponent<engine::Button>()) return child;
    if (engine::GameObject* below = FirstButtonUnder(*child)) return below;
  }
  return nullptr;
}

// The walkable cell whose centre lies over the box moved by `offset` nearest to the box's middle.
std::optional<engine::Vec3> PlaceInside(const WalkGrid& map, const engine::BoxCollider& box, engine::Vec3 offset) {
  const engine::Vec3 centre = box.WorldCenter() + offset, half = box.WorldShape().halfExtents;
  const Cell middle = map.CellOf(centre);
  // The half diagonal covers the box at whatever angle it is turned. With half extents 2 by 1.5
  // and cells of 0.5 it is 2.5, or 5 cells, and the spare one makes 6, so 13 by 13 cells are
  // tried.
  const int reach = static_cast<int>(std::ceil(glm::length(engine::Vec2(half.x, half.z)) / map.CellSize())) + 1;
  std::optional<engine::Vec3> best;
  float bestDistance = INFINITY;
  for (int dz = -reach; dz <= reach; ++dz) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const Cell c{middle.x + dx, middle.z + dz};
      const engine::Vec3 p = map.Centre(c);
      if (!map.Walkable(c) || !Over(box, p, offset)) continue;
      if (const float d = FlatDistance(p, centre); d < bestDistance) {
        bestDistance = d;
        best = p;
      }
    }
  }
  return best;
}

}  // namespace

bool Over(const engine::BoxCollider& box, engine::Vec3 p, engine::Vec3 offset) {
  const engine::Vec3 half = box.WorldShape().halfExtents;
  // The point is turned into the box's own axes, where a plain comparison with the half extents
  // works for a rotated box. Height is not compared, so a point above or below the box still
  // counts as over it.
  const engine::Vec3 local = glm::inverse(box.GetTransform().Rotation()) * (p - box.WorldCenter() - offset);
  return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

// The entry lasts as long as the object does. Entries nest as scopes do, so the destructor can pop
// the last one without looking for its own.
Bot::Doing::Doing(Bot& bot, std::string what) : bot_(bot) { bot_.doing_.push_back(std::move(what)); }
Bot::Doing::~Doing() { bot_.doing_.pop_back(); }

Bot::Bot(BotGame& game, Language language) : game_(game), language_(language), pilot_(game.Runtime().Input()) {}

engine::GameObject& Bot::PlayerObject() {
  engine::GameObject* player = game_.World().FindWithTag("Player");
  if (!player) Fail("there is no player in this scene");
  return *player;
}

engine::Vec3 Bot::Player() { return PlayerObject().GetTransform().Position(); }

WalkGrid& Bot::Map() {
  engine::GameObject& player = PlayerObject();
  // A different player object, such as one from another scene, makes the map stale and it is built
  // again.
  if (map_ && mapped_ == &player) return *map_;
  auto* mover = player.GetComponent<engine::CharacterMover>();
  auto* controller = player.GetComponent<CharacterControllerCustom>();
  if (!mover || !controller) Fail("the player has no character mover or controller");
  // The map covers what the minimap's square frame shows.
  MiniMapManager* minimap = MiniMapManager::Instance.GetOrNull();
  auto* view = minimap ? minimap->GetComponent<engine::Camera>() : nullptr;
  if (!view || !view->orthographic) Fail("there is no minimap camera looking down to map the scene by");
  const engine::Vec3 feet = player.GetTransform().Position(), centre = view->GetTransform().Position();
  const float half = view->orthographicSize;
  // With the camera at x 10, z -5 and an orthographic size of 40, the map runs from x -30 to 50
  // and z -45 to 35.
  const MapArea area{{centre.x - half, centre.z - half}, {centre.x + half, centre.z + half}, kCellSize};
  const Body body{mover->radius + kClearance, mover->height, mover->stepOffset, feet.y};
  engine::LayerMask solids = engine::LayerMask::Everything();
  // Without this the player's own collider could count as an obstacle where it stands. Everything
  // else on the player's layer is left out as well.
  solids.bits &= ~engine::LayerMask::Of({player.Layer()}).bits;
  map_ = std::make_unique<WalkGrid>(game_.Runtime().Physics(), area, body, solids, controller->GroundLayers);
  mapped_ = &player;
  MapRiver(*map_);
  return *map_;
}

void Bot::MapRiver(const WalkGrid& map) {
  // Emptied first, so that each early return below leaves no crossing and PlanTo then plans on
  // foot alone.
  river_.clear();
  // Mapped at the boat's mooring by the village, with its landing place in the garden.
  GameManager* game = GameManager::Instance.GetOrNull();
  if (!game || !game->_Boat || !game->_BoatSpawnPos || game->IsPlayerInGarden()) return;
  const engine::BoxCollider* spot = nullptr;
  for (size_t i = 0; i < game->_Boat->ChildCount() && !spot; ++i)
    if (engine::GameObject* child = game->_Boat->Child(i); child->GetComponent<BoatTrigger>())
      spot = child->GetComponent<engine::BoxCollider>();
  if (!spot) return;
  // The boat is still at the village, so its spot in the garden is found by shifting the village
  // spot by the boat's whole trip.
  const engine::Vec3 across = game->_BoatSpawnPos->GetTransform().Position() - game->_Boat->GetTransform().Position();
  const std::optional<engine::Vec3> village = PlaceInside(map, *spot, {}), garden = PlaceInside(map, *spot, across);
  if (!village || !garden) return;
  // Both ends in one region means the player can walk between them, and no link is needed.
  if (map.Region(map.CellOf(*village)) == map.Region(map.CellOf(*garden))) return;
  // The order matters: end 0 is the village and end 1 the garden, and BoatPrompt and Cross rely on
  // that.
  river_.push_back({{*village, *garden}});
}

std::optional<Path> Bot::PlanTo(engine::Vec3 goal) {
  WalkGrid& map = Map();  // first: it maps the river too
  return FindPath(map, Player(), goal, river_);
}

std::optional<Path> Bot::PlanOnFootTo(engine::Vec3 goal) { return FindPath(Map(), Player(), goal); }

void Bot::WalkTo(engine::Vec3 goal, float radius) { Walk(goal, radius, nullptr); }

void Bot::WalkUntil(engine::Vec3 goal, const std::function<bool()>& done, float radius) { Walk(goal, radius, &done); }

// Steers one path and says how it went: Done as soon as `until` holds, Arrived at the end without
// it, Stuck after two slow seconds in a row. An empty `until` never holds. Overrunning the time
// limit fails the walk outright instead of returning.
Bot::Leg Bot::Follow(const Path& path, float radius, const std::function<bool()>& until) {
  const engine::Clock& clock = game_.Runtime().GetClock();
  auto holds = [&] { return until && until(); };
  pilot_.Follow(path, radius);
  const double start = clock.Time(), limit = WalkSeconds(path.Length());
  double nextCheck = start + 1.0;
  float before = path.Length();
  int slow = 0;
  for (;;) {
    if (holds()) {
      pilot_.Release();
      return Leg::Done;
    }
    engine::GameObject* camera = game_.World().FindWithTag("MainCamera");
    if (!camera) Fail("there is no main camera to steer by");
    if (pilot_.Steer(Player(), camera->GetTransform().Forward())) break;
    Step();
    if (clock.Time() >= nextCheck) {
      // With 10.0 left, then 9.8, then 9.6, both seconds gain 0.2 and `slow` reaches 2; a gain of
      // 0.5 in between would set it back to 0.
      slow = before - pilot_.Remaining() < kProgressPerSecond ? slow + 1 : 0;
      before = pilot_.Remaining();
      nextCheck += 1.0;
      if (slow >= 2) {
        pilot_.Release();
        return Leg::Stuck;
      }
    }
    if (clock.Time() - start > limit) Fail(Format("the walk did not arrive in %.0f s", limit));
  }
  // Arrived: let the player come to rest.
  auto* controller = PlayerObject().GetComponent<CharacterControllerCustom>();
  // At most 60 frames, and the condition is still watched, as it may come true while the player
  // slows down.
  for (int frame = 0; frame < 60 && controller->_speed > 0.0f; ++frame) {
    if (holds()) return Leg::Done;
    Step();
  }
  return holds() ? Leg::Done : Leg::Arrived;
}

// A null `done` is a plain walk that ends on arrival; with one given, the walk ends when it holds,
// and arriving without it is a failure.
void Bot::Walk(engine::Vec3 goal, float radius, const std::function<bool()>* done) {
  Doing walking(*this, "walking to " + At(goal));
  auto happened = [&] { return done && (*done)(); };
  int crossings = 0;
  // Only a stuck leg raises `plan`. A crossing goes round the loop without using one up, which is
  // why crossings have a limit of their own.
  for (int plan = 0; plan < kPlans;) {
    std::optional<Path> path = PlanTo(goal);
    if (!path) Fail("there is no walkable ground near the player");
    if (path->link) {
      // Across the river: into the boat's spot until it offers the trip, which lands the player
      // on the goal's bank.
      if (++crossings > 2) Fail("the boat went back and forth without getting there");
      const std::string_view prompt = BoatPrompt(path->end);
      const Leg leg = Follow(*path, 0.5f, [&] { return happened() || PromptShows(prompt); });
      // Done has two causes here. The caller's condition comes first, so a walk that already got
      // what it wanted does not take the boat.
      if (leg == Leg::Done) {
        if (happened()) return;
        Cross(path->end);
        continue;
      }
      if (leg == Leg::Arrived) Fail("at the boat, but it offered no trip");
    } else {
      // A walk for what happens on the way may end short of a goal that cannot be reached.
      const float miss = FlatDistance(path->points.back(), goal);
      const std::string shortOf = Format("the nearest ground the player can reach is %s, %.1f m from there",
                                         At(path->points.back()).c_str(), miss);
      if (miss > radius && !done) Fail(shortOf);
      const Leg leg = Follow(*path, radius, happened);
      if (leg == Leg::Done) return;
      if (leg == Leg::Arrived) {
        if (done) Fail(miss > radius ? shortOf + ", and what the walk was for did not happen there"
                                     : "arrived, but what the walk was for did not happen");
        return;
      }
    }
    // Stuck: something the map did not know of may stand in the way.
    map_->Retest(Player(), 2.5f);
    ++plan;
  }
  Fail(Format("stuck: %d plans did not get the player there", kPlans));
}

// `end` is the bank the player boards at: 0 offers the trip to the garden, 1 the trip back. The
// words must match the game's prompt exactly, as ShownPrompt compares whole strings.
std::string_view Bot::BoatPrompt(size_t end) const {
  return end == 0 ? Words("Go to garden in boat", "নৌকায় বাগানে যান")
                  : Words("Go back to village in boat", "নৌকায় গ্রামে ফিরে যাই");
}

void Bot::Cross(size_t end) {
  Doing crossing(*this, end == 0 ? "crossing to the garden" : "crossing back to the village");
  TakePrompt(BoatPrompt(end));
  WalkGrid& map = Map();
  const int there = map.Region(map.CellOf(river_.front().ends[1 - end]));
  auto* controller = PlayerObject().GetComponent<CharacterControllerCustom>();
  WaitUntil(
      [&] {
        // The nearest walkable cell is used because the player may stand on a spot the map counts
        // as blocked. The right region is not enough: the controls must be back too, or the next
        // walk could not move.
        const std::optional<Cell> at = map.NearestWalkable(Player());
        return controller->Enabled() && at && map.Region(*at) == there;
      },
      5.0, "the boat to land with the controls back");
}

void Bot::Step() { game_.StepFrames(1); }

void Bot::Wait(double seconds) { game_.Runtime().RunSeconds(seconds); }

void Bot::WaitUntil(const std::function<bool()>& done, double seconds, std::string_view what) {
  const engine::Clock& clock = game_.Runtime().GetClock();
  const double until = clock.Time() + seconds;
  while (!done()) {
    if (clock.Time() >= until) Fail(Format("waited %.0f s for %s", seconds, std::string(what).c_str()));
    Step();
  }
}

void Bot::WaitWallClock(std::chrono::seconds s) {
  auto* clock = dynamic_cast<engine::VirtualClock*>(&game_.Runtime().GetClock());
  if (!clock) Fail("the game runs on the real clock, whose wall time cannot be moved on");
  clock->AdvanceWallClock(s);
  Step();
}

void Bot::WaitForServices(const std::function<bool()>& done, std::string_view what) {
  // Requests can finish on other threads in real time, so a limit in game time could pass before
  // they had a chance. The short sleep below gives those threads room between frames.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) Fail("waited 10 s of real time for " + std::string(what));
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool Bot::Showing(std::string_view name) {
  return game_.World().Find(name, /*includeInactive=*/true) && game_.Shown(name);
}

std::string Bot::Prompt() {
  UIManager* ui = UIManager::Instance.GetOrNull();
  engine::Text* prompt = ui ? ui->_InteactionText.GetOrNull() : nullptr;
  return prompt && prompt->GetGameObject().ActiveInHierarchy() ? prompt->GetText() : "";
}

void Bot::TapWidget(std::string_view name) {
  Doing tapping(*this, "tapping " + std::string(name));
  // The three checks are kept apart so that the failure tells a wrong name from a hidden widget
  // and from a tap without effect.
  if (!game_.World().Find(name, /*includeInactive=*/true)) Fail("there is no such widget");
  if (!game_.Shown(name)) Fail("it is not on screen");
  if (!game_.Tap(name)) Fail("the tap pressed nothing");
}

void Bot::TapWidget(engine::GameObject& widget) {
  Doing tapping(*this, "tapping " + widget.Name());
  if (!game_.Layout().Find(&widget)) Fail("it is not on screen");
  if (!game_.Tap(widget)) Fail("the tap pressed nothing");
}

void Bot::TypeInto(std::string_view field, std::string_view text) {
  TapWidget(field);
  game_.Type(text);
  Step();
}

engine::Text* Bot::ShownPrompt(std::string_view text) {
  UIManager* ui = UIManager::Instance.GetOrNull();
  if (!ui) return nullptr;
  for (engine::Text* prompt : {ui->_InteactionText.GetOrNull(), ui->_ItemInteactionText.GetOrNull()})
    if (prompt && prompt->GetGameObject().ActiveInHierarchy() && prompt->GetText() == text) return prompt;
  return nullptr;
}

bool Bot::PromptShows(std::string_view text) { return ShownPrompt(text) != nullptr; }

void Bot::TakePrompt(std::string_view text, double seconds) {
  Doing taking(*this, "taking the prompt \"" + std::string(text) + "\"");
  WaitUntil([&] { return PromptShows(text); }, seconds, "the prompt");
  // No frame runs between the wait and this line, so the prompt found there is still shown and the
  // pointer is not null.
  engine::GameObject& prompt = ShownPrompt(text)->GetGameObject();
  const UIManager& ui = *UIManager::Instance;
  bool alone = true;
  for (const engine::Text* other : {ui._InteactionText.GetOrNull(), ui._ItemInteactionText.GetOrNull()})
    if (other && &other->GetGameObject() != &prompt && other->GetGameObject().ActiveInHierarchy()) alone = false;
  // The confirm key cannot say which prompt is meant, so with both on screen the right one is
  // tapped by name.
  if (!alone) {
    TapWidget(prompt.Name());
  } else if (!game_.PressConfirmKey()) {
    Fail("the confirm key pressed nothing");
  }
}

bool Bot::DialogueShown() {
  DialogueManager* dialogues = DialogueManager::Instance.GetOrNull();
  return dialogues && dialogues->_DialogueBox && dialogues->_DialogueBox->ActiveInHierarchy();
}

void Bot::FinishDialogue() {
  Doing talking(*this, "advancing the dialogue");
  if (!DialogueShown()) Fail("no dialogue is shown");
  DialogueManager& dialogues = *DialogueManager::Instance;
  engine::GameObject* button = FirstButtonUnder(*dialogues._DialogueBox);
  if (!button) Fail("the dialogue box has no button");
  for (int sentence = 0; DialogueShown(); ++sentence) {
    if (sentence > kLongestDialogue) Fail(Format("it went on for more than %d sentences", kLongestDialogue));
    // The box takes the next tap half a second after each sentence shows.
    WaitUntil([&] { return dialogues._CanContinueDialogue || !DialogueShown(); }, 2.0, "the next sentence");
    // The wait also ends when the box closes, and then there is nothing left to tap.
    if (!DialogueShown()) break;
    TapWidget(button->Name());
  }
}

std::string Bot::Objective() {
  ObjectiveManager* objectives = ObjectiveManager::Instance.GetOrNull();
  return objectives && objectives->_ObjectiveText ? objectives->_ObjectiveText->GetText() : "";
}

std::string Bot::Banner() {
  UIManager* ui = UIManager::Instance.GetOrNull();
  engine::Text* banner = ui ? ui->_AdventureText.GetOrNull() : nullptr;
  return banner && banner->GetGameObject().ActiveInHierarchy() ? banner->GetText() : "";
}

std::vector<engine::GameObject*> Bot::Targets() {
  std::vector<engine::GameObject*> shown;
  if (MiniMapManager* minimap = MiniMapManager::Instance.GetOrNull())
    for (const engine::Ref<engine::GameObject>& target : minimap->_TargetObjects)
      if (target && target->ActiveInHierarchy()) shown.push_back(target.Get());
  const engine::Vec3 at = Player();
  // Nearest first; the sort is stable, so targets equally far keep the order of the minimap's
  // list.
  std::stable_sort(shown.begin(), shown.end(), [&](engine::GameObject* a, engine::GameObject* b) {
    return FlatDistance(a->GetTransform().Position(), at) < FlatDistance(b->GetTransform().Position(), at);
  });
  return shown;
}

std::string Bot::Context() {
  std::string line;
  // Outermost first, as in "walking to (1.0, 0.0, 2.0): crossing to the garden".
  for (const std::string& step : doing_) line += (line.empty() ? "" : ": ") + step;
  return line;
}

void Bot::Fail(std::string_view why) {
  // Lets go of the input first, so that the player does not walk on after the failure is caught.
  pilot_.Release();
  std::string message = Context() + (doing_.empty() ? "" : ": ") + std::string(why);
  // Asks the world directly: PlayerObject() itself calls Fail when there is no player, and the two
  // would call each other without end.
  if (engine::GameObject* player = game_.World().FindWithTag("Player")) {
    message += "; the player stood at " + At(player->GetTransform().Position());
    auto* controller = player->GetComponent<CharacterControllerCustom>();
    if (controller && !controller->Enabled()) message += " with the controls off";
  } else {
    message += "; there was no player";
  }
  message += "; objective \"" + Objective() + "\"";
  throw BotFailure(message);
}

}  // namespace bot
