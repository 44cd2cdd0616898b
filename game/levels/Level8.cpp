/*
 * Runs a buy-and-install level with no currency grant at its start. The opening dialogue ends in
 * StartLevel, which has BuyAndInstall ask for the turbines. The three actions given to it in the
 * constructor return through CheckWindTurbines, Check1 and Check2, and a successful Check2
 * completes the level. A routine then waits before the level-complete screen.
 */
#include "game/levels/Level8.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"

namespace {

// Both languages spell out the count in the buy, install and help texts, so the wording must be
// kept in step with the number of turbines required.
const BuyAndInstall::Texts kTexts{
    .buyEnglish = "Buy 4 Wind Turbines",
    .buyBangla = "৪টি বায়ু টারবাইন কিনুন ",
    .installEnglish = "Install 4 Wind Turbines",
    .installBangla = "৪টি বায়ু টারবাইন ইনস্টল করুন",
    .helpEnglish = "You have to install 4 wind turbines \nYou can earn game currency by growing many plants in garden",
    .helpBangla = "আপনাকে ৪টি বায়ু টারবাইন ইনস্টল করতে হবে \nবাগানে অনেক গাছ লাগিয়ে গেমের মুদ্রা অর্জন করতে পারবেন",
};

}  // namespace

Level8::Level8()
    : steps_(flow_, kWindTurbines, kTexts, _WindTurbinePosTrigger, _WindTurbinePosTriggerIcons,
             {MV_ACTION(this, Level8::CheckWindTurbines), MV_ACTION(this, Level8::Check1),
              MV_ACTION(this, Level8::Check2)}) {}

void Level8::Start() {
  // Copies the stored language into _language as well as into flow_. Play below uses the copy in
  // flow_, so changing _language alone would not switch the dialogue.
  flow_.Begin(_LevelTime, _language);
  flow_.Play(_StartDialogue, _StartDialogueBANGLA, MV_ACTION(this, Level8::StartLevel));
}

void Level8::Update() { TimerManager::Instance->UpdateTimer(); }

void Level8::StartLevel() { steps_.Ask(); }

void Level8::CheckWindTurbines() { steps_.Arm(); }

void Level8::Check1() { steps_.Bought(); }

void Level8::Check2() {
  if (steps_.Installed()) CompleteLevel();
}

void Level8::CompleteLevel() {
  // The routine belongs to this component, and NextLevel hides the component's own object after
  // three seconds.
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level8::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

void Level8::Describe(engine::TypeBuilder<Level8>& t) {
  MV_FIELDS(t, _StartDialogue, _StartDialogueBANGLA, _LevelEXP, _LevelTime, _WindTurbinePosTrigger,
            _WindTurbinePosTriggerIcons);
}
