/*
 * Plays the start dialogue and completes the level itself, and passes the steps in between to
 * steps_. The dialogue's end reaches Ask through StartLevel, and the help's skip reaches Arm
 * through CheckSolarPanels. Inventory changes then run Check1 until four panels are held, and
 * Check2 after that. These small methods are there as targets for the actions.
 */
#include "game/levels/Level5.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"

namespace {

// Must live as long as the level, since steps_ refers to this object and does not copy it.
const BuyAndInstall::Texts kTexts{
    .buyEnglish = "Buy 4 Solar Panels",
    .buyBangla = "৪টি সৌর প্যানেল কিনুন",
    .installEnglish = "Install 4 Solar Panels",
    .installBangla = "৪টি সৌর প্যানেল ইনস্টল করুন",
    .helpEnglish = "You have to install 4 solar panels \nSolar panels can be bought from shop using game currency \n"
                   "You can earn game currency by growing many plants in garden",
    .helpBangla = "আপনাকে ৪টি সৌর প্যানেল ইনস্টল করতে হবে \nগেমের মুদ্রা ব্যবহার করে দোকান থেকে সৌর প্যানেল কিনতে পারবেন\n"
                  "বাগানে অনেক গাছ লাগিয়ে গেমের মুদ্রা অর্জন করতে পারবেন",
};

}  // namespace

// The three actions are matched by position to arm, bought and installed: swapping the last two
// would look for installed panels before any spot is shown.
Level5::Level5()
    : steps_(flow_, kSolarPanels, kTexts, _SolarPanelPosTrigger, _SolarPanelPosTriggerIcons,
             {MV_ACTION(this, Level5::CheckSolarPanels), MV_ACTION(this, Level5::Check1),
              MV_ACTION(this, Level5::Check2)}) {}

void Level5::Start() {
  flow_.Begin(_LevelTime, _language);
  flow_.Play(_StartDialogue, _StartDialogueBANGLA, MV_ACTION(this, Level5::StartLevel));
}

void Level5::Update() { TimerManager::Instance->UpdateTimer(); }

void Level5::StartLevel() { steps_.Ask(); }

// Compares no counts, whatever its name suggests: it subscribes the first check, and a repeated
// skip has no effect.
void Level5::CheckSolarPanels() { steps_.Arm(); }

void Level5::Check1() { steps_.Bought(); }

void Level5::Check2() {
  // An installed count of 4 keeps waiting; at 5 the check is unsubscribed and the level completes.
  if (steps_.Installed()) CompleteLevel();
}

void Level5::CompleteLevel() {
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level5::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

void Level5::Describe(engine::TypeBuilder<Level5>& t) {
  MV_FIELDS(t, _StartDialogue, _StartDialogueBANGLA, _LevelEXP, _LevelTime, _SolarPanelPosTrigger,
            _SolarPanelPosTriggerIcons);
}
