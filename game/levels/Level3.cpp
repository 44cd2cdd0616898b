/*
 * Leads the player to the collector's parts, then hands out a collector and waits for it to be
 * installed. StartLevel marks the parts on the map; ReachedWaterCollector and
 * LearnedAboutWaterCollector are called from outside the class as the player gets there and
 * finishes the lessons. The second starts a routine that shows a black screen, sets up the
 * installation and subscribes Check, which completes the level.
 */
#include "game/levels/Level3.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"
#include "game/levels/WaterCollectorLearningTrigger.h"
#include "game/state/InventoryManager.h"

void Level3::Start() {
  // Called on the class and not on an instance, so the lessons are not tied to this level object.
  // Clearing them before the dialogue keeps those of an earlier run from counting in this one.
  WaterCollectorLearningTrigger::ForgetLessons();
  flow_.Begin(_LevelTime, _language);
  flow_.Play(_StartDialogue, _StartDialogueBANGLA, MV_ACTION(this, Level3::StartLevel));
}

void Level3::Update() { TimerManager::Instance->UpdateTimer(); }

void Level3::StartLevel() {
  MiniMapManager::Instance->SetTarget(_DisassembledWaterCollector.Get(), _DisassembledWaterCollectorIcon.GetOrNull());
  flow_.Objective("Go to location on map", "মানচিত্রে অবস্থানে যান");
  _DisassembledWaterCollector->SetActive(true);
}

void Level3::ReachedWaterCollector() {
  UIManager& ui = *UIManager::Instance;
  ui.SetSkipAction(MV_ACTION(this, Level3::SkippedHelp));
  ui.UpdateHelpText(flow_.Pick("Go to each part and click on \"Show Info\" and learn about each part to continue",
                               "প্রতিটি অংশে যান এবং ক্লিক করুন  \"তথ্য দেখান\"এবং চালিয়ে যেতে প্রতিটি অংশ সম্পর্কে জানুন"));
  flow_.Objective("Learn about each part", "প্রতিটি অংশ সম্পর্কে জানুন");
}

void Level3::SkippedHelp() {
  _MainTrigger->SetActive(false);
  flow_.Objective("Go to location on map", "মানচিত্রে অবস্থানে যান");
}

void Level3::LearnedAboutWaterCollector() {
  // The flag is set before the routine starts and is not cleared in this class, so a second call,
  // during the three-second wait or after it, does nothing. Without it two routines would each
  // give a collector.
  if (receiving_) return;
  receiving_ = true;
  StartRoutine(ReceivedWaterCollector());
}

engine::Routine Level3::ReceivedWaterCollector() {
  UIManager& ui = *UIManager::Instance;
  ui.UpdateBlackScreen(flow_.Pick("Unlocked water collector", "জল সংগ্রাহক আনলক হয়েছে!"));
  // The routine is suspended here while the rest of the game runs, so the steps below work with
  // the state as it is three seconds later, not as it was at the call.
  co_await engine::Seconds(3.0f);
  ui.DisableBlackScreen();
  // Closes the last part's text, still shown in the prompt.
  ui.SetCurrentAction(engine::Action());
  ui.DisableInteractionText();
  MiniMapManager& minimap = *MiniMapManager::Instance;
  // Removes the target set in StartLevel, the collector in parts, which is hidden further down. It
  // has to come before SetTarget, or the install spot would be cleared as well.
  minimap.ClearTargets();
  minimap.SetTarget(_WaterCollectorPosTrigger.Get(), _WaterCollectorPosTriggerIcon.GetOrNull());
  // The baseline for Check, taken before the install spot is shown: with 1 installed here, Check
  // waits at 1 and completes at 2.
  _installedWaterCollector = GameManager::Instance->InstalledWaterCollectors();
  flow_.Objective("Install rain water collector", "বৃষ্টির জল সংগ্রাহক ইনস্টল করুন");
  _DisassembledWaterCollector->SetActive(false);
  // Before the check is subscribed: only an installation completes the level.
  InventoryManager::Instance->ObtainItem(ItemName::WaterCollector, 1);
  ui.UpdateHelpText(flow_.Pick("You have received a free water collector \n"
                               "Open inventory to check \n"
                               "Go to the location and install the water collector",
                               "আপনি একটি বিনামূল্যে জল সংগ্রাহক পেয়েছেন\n"
                               "ইনভেন্টরিতে যাচাই করতে খুলুন\n"
                               "অবস্থানে যান এবং জল সংগ্রাহক ইনস্টল করুন"));
  _WaterCollectorPosTrigger->SetActive(true);
  flow_.Subscribe(MV_ACTION(this, Level3::Check));
}

void Level3::Check() {
  if (GameManager::Instance->InstalledWaterCollectors() <= _installedWaterCollector) return;
  // Dropped first, so that later inventory changes cannot complete the level a second time through
  // this check.
  flow_.Unsubscribe(MV_ACTION(this, Level3::Check));
  CompleteLevel();
}

void Level3::CompleteLevel() {
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level3::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

// The installed baseline and _language are left out: they are values of the current run, set or
// handed on once the level starts.
void Level3::Describe(engine::TypeBuilder<Level3>& t) {
  MV_FIELDS(t, _StartDialogue, _StartDialogueBANGLA, _LevelTime, _LevelEXP, _DisassembledWaterCollector,
            _DisassembledWaterCollectorIcon, _WaterCollectorPosTrigger, _WaterCollectorPosTriggerIcon, _MainTrigger);
}
