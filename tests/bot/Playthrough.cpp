/*
 * Drives a whole game by acting only on what the bot can see and waiting for each result before
 * the next act. PlayLevel waits for its level's object to be active, hands over to the script for
 * that level, then waits for the banner and the level-complete screen, so a script may end with
 * its last action. The scripts share a few steps: read a conversation, check the objective line,
 * walk to the first minimap target and take its prompt. Each Doing object names the step for as
 * long as its scope lasts, and nested ones build up the path that a failure message starts with.
 * Calls must follow the game's own order: OpenMenu, Play, then PlayLevel and Next by turns.
 */
#include "tests/bot/Playthrough.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/gameplay/GameManager.h"
#include "game/levels/GardenEnterTrigger.h"
#include "game/world/GardenManager.h"
#include "game/levels/WaterCollectorLearningTrigger.h"

namespace bot {
namespace {

using engine::GameObject;
using engine::Vec3;
using namespace std::chrono_literals;

constexpr int kBuckets = 9;
// Matches the 4 in the buy and install objectives below; the same count drives the purchases and
// the installations.
constexpr int kBought = 4;

// Views of string literals, which last for the whole run, so they can be copied and kept freely.
struct Words {
  std::string_view english, bengali;
};

// What each kind of installation asks of the player.
struct Kind {
  // Also the start of the shop button's name: "SolarPanel" gives "SolarPanelBuyButton".
  const char* name;  // as the shop's entries are named
  Words prompt;
};
constexpr Kind kSolarPanel{"SolarPanel", {"Install Solar Panel", "সোলার প্যানেল ইনস্টল করুন"}};
constexpr Kind kWaterCollector{"WaterCollector", {"Install Water Collector", "জল সংগ্রাহক ইনস্টল করুন"}};
constexpr Kind kWindTurbine{"WindTurbine", {"Install Wind Turbine", "'Wind Turbine' ইনস্টল করুন"}};

struct BuyingLevel {
  int level;
  const Kind& kind;
  Words buy, install;
};
// The levels that send the player to the shop. Objectives are compared for exact equality, so each
// text must match the game's byte for byte, down to the space that ends the Bengali text for
// buying turbines.
const std::array<BuyingLevel, 3> kBuyingLevels{{
    {5, kSolarPanel, {"Buy 4 Solar Panels", "৪টি সৌর প্যানেল কিনুন"},
     {"Install 4 Solar Panels", "৪টি সৌর প্যানেল ইনস্টল করুন"}},
    {6, kWaterCollector, {"Buy 4 Rain water collectors", "৪টি বৃষ্টির জল সংগ্রাহক কিনুন"},
     {"Install 4 Rain Water Collectors", "৪টি বৃষ্টির জল সংগ্রাহক ইনস্টল করুন"}},
    {8, kWindTurbine, {"Buy 4 Wind Turbines", "৪টি বায়ু টারবাইন কিনুন "},
     {"Install 4 Wind Turbines", "৪টি বায়ু টারবাইন ইনস্টল করুন"}},
}};

Vec3 At(const GameObject& o) { return o.GetTransform().Position(); }

// Distance over the ground; height is left out, so objects with raised origins still compare
// fairly.
float Apart(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The scene's active objects that carry a T.
template <class T>
std::vector<GameObject*> Carrying(const engine::World& world) {
  std::vector<GameObject*> found;
  for (size_t i = 0; i < world.ObjectCount(); ++i)
    if (GameObject* o = world.ObjectAt(i); o->ActiveInHierarchy() && o->GetComponent<T>()) found.push_back(o);
  return found;
}

// "12" in Bengali digits, as the level's banner writes its number.
std::string BengaliDigits(std::string_view number) {
  static constexpr std::array<std::string_view, 10> kDigits{"০", "১", "২", "৩", "৪", "৫", "৬", "৭", "৮", "৯"};
  std::string out;
  // Takes decimal digits only, since each character is used as an index: '1' gives entry 1, and
  // "12" gives two entries joined. Each entry is several bytes long in UTF-8, hence views and not
  // chars.
  for (char c : number) out += kDigits[static_cast<size_t>(c - '0')];
  return out;
}

// Levels count from 1 and the list from 0, so level 4 is entry 3 and the level passed must be at
// least 1. Without a game manager, as in the menu, or past the end of the list, the answer is
// false and not a failure, so callers can poll it while scenes change.
bool LevelRuns(int level) {
  GameManager* game = GameManager::Instance.GetOrNull();
  if (!game || static_cast<size_t>(level) > game->_Levels.size()) return false;
  const engine::Ref<GameObject>& object = game->_Levels[static_cast<size_t>(level - 1)];
  return object && object->ActiveSelf();
}

}  // namespace

void Playthrough::StartFromMenu() {
  OpenMenu();
  Play();
}

void Playthrough::OpenMenu() {
  Bot::Doing menu(bot_, "the menu");
  bot_.Game().LoadScene(0);
  bot_.WaitUntil([&] { return bot_.Showing("Home"); }, 10.0, "the menu's home panel");
  // The button is tapped only for Bengali; an English bot leaves the menu's language as it finds
  // it.
  if (bot_.Speaks() == Language::Bengali) bot_.TapWidget("BanglaButton");
  // The menu names a new player with the backend.
  bot_.WaitForServices([] { return !engine::Prefs::GetString("UserName").empty(); }, "a user name");
}

void Playthrough::Play() {
  Bot::Doing menu(bot_, "the menu");
  bot_.TapWidget("PlayButton");
  bot_.WaitUntil([] { return LevelRuns(1); }, 15.0, "level 1 to start");
}

void Playthrough::PlayLevel(int level) {
  Bot::Doing playing(bot_, "level " + std::to_string(level));
  bot_.WaitUntil([&] { return LevelRuns(level); }, 5.0, "the level to start");
  switch (level) {
    case 1:
      Level1();
      break;
    case 2:
      Level2();
      break;
    case 3:
      Level3();
      break;
    case 4:
    case 7:
      NeighbourLevel(level);
      break;
    // Any level without a script of its own comes here, and BuyingLevel fails for a number that is
    // not in its table.
    default:
      BuyingLevel(level);
  }
  Bot::Doing finishing(bot_, "finishing");
  const std::string n = std::to_string(level);
  const std::string banner = bot_.Speaks() == Language::English ? "Level " + n + " complete"
                                                                 : "স্তর " + BengaliDigits(n) + " সম্পূর্ণ";
  // The text must match in full, with the number in the digits of the bot's language: "Level 4
  // complete" in English.
  bot_.WaitUntil([&] { return bot_.Banner() == banner; }, 2.0, "the banner \"" + banner + "\"");
  bot_.WaitUntil([&] { return bot_.Showing("LevelComplete"); }, 5.0, "the level-complete screen");
}

void Playthrough::RunOutOfTime(int level) {
  Bot::Doing waiting(bot_, "level " + std::to_string(level) + ": letting the time run out");
  bot_.WaitUntil([&] { return LevelRuns(level); }, 5.0, "the level to start");
  // Longer than any level's countdown: the fail screen comes and stays.
  bot_.WaitUntil([&] { return bot_.Showing("LevelFail"); }, 1300.0, "the level-fail screen");
  // Showing the fail screen is not enough: a level must not be won and lost at once.
  if (bot_.Showing("LevelComplete")) bot_.Fail("the level-complete screen shows with the fail screen");
}

void Playthrough::Replay(int level) {
  Bot::Doing replaying(bot_, "level " + std::to_string(level) + ": replay");
  bot_.TapWidget("ReplayButton");
  // Just after the tap the old scene's level can still be active. Waiting for it to go first keeps
  // the next wait from passing at once on the level that was just lost.
  bot_.WaitUntil([&] { return !LevelRuns(level); }, 10.0, "the level to reload");
  bot_.WaitUntil([&] { return LevelRuns(level); }, 10.0, "the level to start again");
}

int Playthrough::Levels() const {
  GameManager* game = GameManager::Instance.GetOrNull();
  if (!game) throw BotFailure("the level count: the gameplay scene does not run");
  return game->LevelCount();
}

void Playthrough::Next(int level) {
  Bot::Doing next(bot_, "level " + std::to_string(level) + ": the next level");
  bot_.TapWidget("NextButton");
  // Wraps round after the last level: with 8 levels, 3 gives 3 % 8 + 1 = 4 and 8 gives 8 % 8 + 1 =
  // 1.
  const int following = level % Levels() + 1;
  bot_.WaitUntil([&] { return LevelRuns(following); }, 10.0, "level " + std::to_string(following) + " to start");
}

void Playthrough::Level1() {
  Converse();
  ExpectObjective("Find 9 buckets", "৯টি বালতি খুঁজুন");
  {
    Bot::Doing finding(bot_, "finding the buckets");
    // TakeAtTarget asks for the targets afresh each time, so every round heads for a bucket that
    // the minimap marks at that moment.
    for (int found = 0; found < kBuckets; ++found) TakeAtTarget(bot_.Words("Obtain Bucket", "Bucket নিন"));
  }
  Converse();
  ExpectObjective("Place buckets", "বালতি রাখুন");
  {
    Bot::Doing placing(bot_, "placing the buckets");
    TakeAtTarget(bot_.Words("Place buckets", "বালতি রাখুন"));
  }
  Converse();
}

// Ends once the flowers are claimed; PlayLevel then waits for the banner. The patches are looked
// up only after the way in has been walked, so that the nearest one is measured from where the
// player then stands.
void Playthrough::Level2() {
  Converse();
  ExpectObjective("Go to the boat", "নৌকায় যান");
  {
    Bot::Doing entering(bot_, "going into the garden");
    const std::vector<GameObject*> ways = Carrying<GardenEnterTrigger>(bot_.Game().World());
    if (ways.empty()) bot_.Fail("the garden has no way in");
    const std::string help = bot_.Speaks() == Language::English ? "GardenHelp" : "GardenHelpBangla";
    bot_.WalkUntil(At(*ways.front()), [&] { return bot_.Showing(help); });
    // The panel and its button follow the language together: "GardenHelp" has
    // "GardenHelpSkipButton".
    bot_.TapWidget(help + "SkipButton");
  }
  Bot::Doing growing(bot_, "growing flowers");
  GardenManager* garden = GardenManager::Instance.GetOrNull();
  if (!garden) bot_.Fail("there is no garden");
  // The nearest patch whose marker shows it free to plant.
  GameObject* patch = nullptr;
  GameObject* grown = nullptr;
  for (const Plantable& p : garden->_Plantables) {
    GameObject* icons = p.StatusIcon.GetOrNull();
    // Child 0 of the icons marks a free patch and child 2 grown flowers, so at least three
    // children are needed. The icons' parent is the patch itself, whose position is walked to.
    if (!icons || icons->ChildCount() < 3 || !icons->Child(0)->ActiveSelf() || !icons->Parent()) continue;
    if (!patch || Apart(At(*icons->Parent()), bot_.Player()) < Apart(At(*patch), bot_.Player())) {
      patch = icons->Parent();
      grown = icons->Child(2);
    }
  }
  if (!patch) bot_.Fail("no patch is free to plant");
  const std::string_view plant = bot_.Words("Plant seeds", "বীজ রোপণ করুন");
  bot_.WalkUntil(At(*patch), [&] { return bot_.PromptShows(plant); });
  bot_.TakePrompt(plant);
  // The flowers grow in half a minute, while the game may sit in the background.
  bot_.WaitWallClock(31s);
  bot_.WaitUntil([&] { return grown->ActiveSelf(); }, 4.0, "the flowers to grow");
  // Out of the patch and in again, which offers the flowers.
  const auto* box = patch->GetComponent<engine::BoxCollider>();
  // Half the box's depth plus 1.5 m puts the player clear of its edge; a box 4 m deep gives 2 +
  // 1.5 = 3.5 m from the centre. Without a box the half depth is taken as 1.5 m, which makes 3 m.
  const float out = (box ? box->WorldShape().halfExtents.z : 1.5f) + 1.5f;
  bot_.WalkTo(At(*patch) - Vec3(0.0f, 0.0f, out));
  const std::string_view claim = bot_.Words("Get flowers", "ফুল পান");
  bot_.WalkUntil(At(*patch), [&] { return bot_.PromptShows(claim); });
  bot_.TakePrompt(claim);
}

void Playthrough::Level3() {
  Converse();
  ExpectObjective("Go to location on map", "মানচিত্রে অবস্থানে যান");
  const std::vector<GameObject*> targets = bot_.Targets();
  if (targets.empty()) bot_.Fail("the minimap marks nothing");
  GameObject& lesson = *targets.front();
  {
    Bot::Doing going(bot_, "going to the collector in parts");
    const std::string_view learn = bot_.Words("Learn about each part", "প্রতিটি অংশ সম্পর্কে জানুন");
    bot_.WalkUntil(At(lesson), [&] { return bot_.Objective() == learn; });
  }
  std::vector<GameObject*> parts;
  // Keeps the triggers that sit anywhere below the lesson object. The climb starts at the parent,
  // so the lesson itself is not taken, and it can meet the lesson only once, so no part is listed
  // twice.
  for (GameObject* o : Carrying<WaterCollectorLearningTrigger>(bot_.Game().World())) {
    for (GameObject* up = o->Parent(); up; up = up->Parent())
      if (up == &lesson) parts.push_back(o);
  }
  if (parts.empty()) bot_.Fail("the collector shows no parts");
  const std::string_view show = bot_.Words("Show information", "তথ্য দেখান");
  while (!parts.empty()) {
    // Sorted again each round because the player has moved: the next part is the one nearest to
    // where the last one left them.
    std::ranges::sort(parts, {}, [&](GameObject* p) { return Apart(At(*p), bot_.Player()); });
    GameObject& part = *parts.front();
    // Removed before it is visited, so that an empty list further down means this part is the
    // last.
    parts.erase(parts.begin());
    Bot::Doing learning(bot_, "learning about the " + part.Name());
    const auto* box = part.GetComponent<engine::BoxCollider>();
    if (!box) bot_.Fail("the part has no volume");
    // Inside this part's volume, not one passed on the way.
    bot_.WalkUntil(At(part), [&] { return bot_.PromptShows(show) && Over(*box, bot_.Player()); });
    bot_.TakePrompt(show);
    // The last part's text goes with the black screen; the others' with a tap.
    if (parts.empty()) break;
    // The part's text takes the place of the prompt just taken and is itself taken like one. An
    // empty prompt, or the old one still there, means that it never came up.
    const std::string text = bot_.Prompt();
    if (text.empty() || text == show) bot_.Fail("the part's text did not show");
    bot_.TakePrompt(text);
  }
  {
    Bot::Doing unlocking(bot_, "unlocking the collector");
    // The screen must be seen before its going is waited for; otherwise the second wait would pass
    // before the screen had come up.
    bot_.WaitUntil([&] { return bot_.Showing("BlackScreen"); }, 1.0, "the black screen");
    bot_.WaitUntil([&] { return !bot_.Showing("BlackScreen"); }, 5.0, "the black screen to go");
  }
  ExpectObjective("Install rain water collector", "বৃষ্টির জল সংগ্রাহক ইনস্টল করুন");
  Bot::Doing installing(bot_, "installing the collector");
  TakeAtTarget(bot_.Words(kWaterCollector.prompt.english, kWaterCollector.prompt.bengali));
}

void Playthrough::NeighbourLevel(int level) {
  // Level 4 has one neighbour and a solar panel; level 7 has two neighbours, one more conversation
  // and a wind turbine.
  const int neighbours = level == 7 ? 2 : 1;
  for (int n = 1; n <= neighbours; ++n) {
    Bot::Doing talking(bot_, n == 1 ? "talking with the neighbour" : "talking with the second neighbour");
    if (n == 1)
      ExpectObjective("Find neighbor", "প্রতিবেশী খুঁজুন");
    else
      ExpectObjective("Find second neighbor", "দ্বিতীয় প্রতিবেশী খুঁজুন");
    // Passed without Words, as the prompt is expected to read the same in both languages.
    TakeAtTarget("Talk");
    Converse();
  }
  if (level == 7) {
    Bot::Doing thinking(bot_, "thinking it over");
    Converse();
  }
  const Kind& kind = level == 7 ? kWindTurbine : kSolarPanel;
  if (level == 7)
    ExpectObjective("Install Wind Turbine", "বায়ু টারবাইন ইনস্টল করুন");
  else
    ExpectObjective("Install Solar Panel", "সৌর প্যানেল ইনস্টল করুন");
  SkipHelp();
  Bot::Doing installing(bot_, std::string("installing the free ") + kind.name);
  TakeAtTarget(bot_.Words(kind.prompt.english, kind.prompt.bengali));
}

void Playthrough::BuyingLevel(int level) {
  // Before :: the lookup skips functions, so the name means the table's struct here and not this
  // method.
  const auto plan = std::ranges::find(kBuyingLevels, level, &BuyingLevel::level);
  if (plan == kBuyingLevels.end()) bot_.Fail("there is no such level");
  Converse();
  ExpectObjective(plan->buy.english, plan->buy.bengali);
  SkipHelp();
  {
    Bot::Doing shopping(bot_, "shopping");
    bot_.TapWidget("ShopButton");
    for (int n = 0; n < kBought; ++n) bot_.TapWidget(std::string(plan->kind.name) + "BuyButton");
    bot_.TapWidget("CloseShopButton");
  }
  ExpectObjective(plan->install.english, plan->install.bengali);
  for (int n = 1; n <= kBought; ++n) {
    Bot::Doing installing(bot_, "installing " + std::string(plan->kind.name) + " " + std::to_string(n));
    TakeAtTarget(bot_.Words(plan->kind.prompt.english, plan->kind.prompt.bengali));
  }
}

// The wait comes first because a conversation may open a moment after the step that causes it.
void Playthrough::Converse() {
  bot_.WaitUntil([&] { return bot_.DialogueShown(); }, 1.0, "a conversation");
  bot_.FinishDialogue();
}

void Playthrough::ExpectObjective(std::string_view english, std::string_view bengali) {
  const std::string_view expected = bot_.Words(english, bengali);
  bot_.WaitUntil([&] { return bot_.Objective() == expected; }, 1.0, "the objective \"" + std::string(expected) + "\"");
}

// The target is chosen once, at the start, and its position is not read again on the way. The walk
// ends as soon as the prompt shows, which can be short of the target itself.
void Playthrough::TakeAtTarget(std::string_view prompt) {
  const std::vector<GameObject*> targets = bot_.Targets();
  if (targets.empty()) bot_.Fail("the minimap marks nothing");
  Bot::Doing going(bot_, "going to " + targets.front()->Name());
  bot_.WalkUntil(At(*targets.front()), [&] { return bot_.PromptShows(prompt); });
  bot_.TakePrompt(prompt);
}

void Playthrough::SkipHelp() {
  Bot::Doing skipping(bot_, "skipping the help");
  bot_.WaitUntil([&] { return bot_.Showing("HelpPanel"); }, 2.0, "the help");
  bot_.TapWidget("SkipButton");
}

}  // namespace bot
