/*
 * Runs the level as a chain of callbacks. Start grants currency, starts the countdown and plays
 * the opening dialogue, whose end action is StartLevel, which sets the buying task. From there
 * BuyAndInstall does the work: it was given three of the level's methods as actions, and those
 * methods hand straight back to it. Once its installation check returns true, LevelFlow gives out
 * the rewards and the NextLevel routine closes the level.
 */
#include "game/levels/Level6.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"

namespace {

// The four is written into all six strings, as 4 or ৪, so a different number of collectors means
// editing each of them.
const BuyAndInstall::Texts kTexts{
    .buyEnglish = "Buy 4 Rain water collectors",
    .buyBangla = "৪টি বৃষ্টির জল সংগ্রাহক কিনুন",
    .installEnglish = "Install 4 Rain Water Collectors",
    .installBangla = "৪টি বৃষ্টির জল সংগ্রাহক ইনস্টল করুন",
    .helpEnglish = "You have to install 4 water collectors \nWater collectors can be bought from shop using game currency \n"
                   "You can earn game currency by growing many plants in garden",
    .helpBangla = "আপনাকে ৪টি জল সংগ্রাহক ইনস্টল করতে হবে  \nগেমের মুদ্রা ব্যবহার করে দোকান থেকে জল সংগ্রাহক কিনতে পারবেন \n"
                  "বাগানে অনেক গাছ লাগিয়ে গেমের মুদ্রা অর্জন করতে পারবেন",
};

}  // namespace

Level6::Level6()
    : steps_(flow_, kWaterCollectors, kTexts, _WaterCollectorPosTrigger, _WaterCollectorPosTriggerIcons,
             {MV_ACTION(this, Level6::CheckSolarPanels), MV_ACTION(this, Level6::Check1),
              MV_ACTION(this, Level6::Check2)}) {}

// The grant comes at every start, replays included, before the countdown.
void Level6::Start() {
  GameManager::Instance->AddCurrency(6000);
  flow_.Begin(_LevelTime, _language);
  // Begin must have run by now, because Play picks the dialogue by the language Begin read.
  // Without a dialogue for that language Play logs an error and returns, and StartLevel is not
  // called from here.
  flow_.Play(_StartDialogue, _StartDialogueBANGLA, MV_ACTION(this, Level6::StartLevel));
}

void Level6::Update() { TimerManager::Instance->UpdateTimer(); }

void Level6::StartLevel() { steps_.Ask(); }

void Level6::CheckSolarPanels() { steps_.Arm(); }

void Level6::Check1() { steps_.Bought(); }

void Level6::Check2() {
  // An unfinished installation returns false and leaves the level running, so this check can be
  // run repeatedly.
  if (steps_.Installed()) CompleteLevel();
}

void Level6::CompleteLevel() {
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level6::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

void Level6::Describe(engine::TypeBuilder<Level6>& t) {
  MV_FIELDS(t, _StartDialogue, _StartDialogueBANGLA, _LevelTime, _LevelEXP, _WaterCollectorPosTrigger,
            _WaterCollectorPosTriggerIcons);
}
