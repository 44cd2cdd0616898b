/*
 * Leads the player through two conversations and a short self-talk to a free wind turbine. Each
 * dialogue's end action starts the next stage: TalkToNeighbor1 leads to FindNextNeighbor,
 * TalkToNeighbor2 to EndNeighborTalk, and the self-talk to StartLevel. The conversations
 * themselves begin from outside, when the talk spot reads TalktoNeighbor and offers the matching
 * method. FreeInstallation then handles the gift, and its successful check completes the level.
 */
#include "game/levels/Level7.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"

namespace {

const FreeInstallation::Texts kGift{
    .objectiveEnglish = "Install Wind Turbine",
    .objectiveBangla = "বায়ু টারবাইন ইনস্টল করুন",
    .helpEnglish = "You have received a free wind turbine \nGo near location on map near house and install the wind turbine",
    .helpBangla = "আপনি একটি বিনামূল্যে বায়ু টারবাইন পেয়েছেন \nমানচিত্রে বাড়ির কাছের অবস্থানে যান এবং বায়ু টারবাইন ইনস্টল করুন",
};

}  // namespace

Level7::Level7()
    : gift_(flow_, kWindTurbines, kGift, _WindTurbinePosTrigger, _WindTurbinePosTriggerIcon, _windTurbinesCount,
            MV_ACTION(this, Level7::ArmWindTurbineSpot), MV_ACTION(this, Level7::CheckIfWindTurbineIsInstalled)) {}

void Level7::Start() {
  flow_.Begin(_LevelTime, _language);
  TalktoNeighbor = 1;
  // Needs Begin to have run, since the objective line is chosen by the language read there.
  flow_.Objective("Find neighbor", "প্রতিবেশী খুঁজুন");
  MiniMapManager::Instance->SetTarget(_Neighbor1.Get(), _Neighbor1MapIcon.Get());
  _Neighbor1->SetActive(true);
}

void Level7::Update() { TimerManager::Instance->UpdateTimer(); }

void Level7::TalkToNeighbor1() {
  // Open hides the player and the main camera, and they come back through Close in the dialogue's
  // end action, FindNextNeighbor. A changed end action must still call Close.
  Talk1().Open();
  flow_.Play(_Neighbor1Dialogue, _Neighbor1DialogueBANGLA, MV_ACTION(this, Level7::FindNextNeighbor));
}

void Level7::FindNextNeighbor() {
  // The talk spot reads this counter when the player walks in, so from here on it offers
  // TalkToNeighbor2. The value stays 2 for the rest of the level.
  TalktoNeighbor = 2;
  _Neighbor2->SetActive(true);
  Talk1().Close();
  flow_.Objective("Find second neighbor", "দ্বিতীয় প্রতিবেশী খুঁজুন");
  // Opening the first talk stopped the minimap's tracking, so the second neighbour is set as a new
  // target here.
  MiniMapManager::Instance->SetTarget(_Neighbor2.Get(), _Neighbor2MapIcon.Get());
}

void Level7::TalkToNeighbor2() {
  Talk2().Open();
  flow_.Play(_Neighbor2Dialogue, _Neighbor2DialogueBANGLA, MV_ACTION(this, Level7::EndNeighborTalk));
}

void Level7::EndNeighborTalk() {
  Talk2().Close();
  StartRoutine(SelfTalk());
}

// Started at once, the self-talk would begin inside the closing steps of the conversation just
// ended, whose last step then gives the player the controls back during the self-talk.
engine::Routine Level7::SelfTalk() {
  co_await engine::Seconds(0.1f);
  flow_.Play(_StartDialogue, _StartDialogueBANGLA, MV_ACTION(this, Level7::StartLevel));
}

void Level7::StartLevel() { gift_.Give(); }

void Level7::ArmWindTurbineSpot() { gift_.Arm(); }

void Level7::CheckIfWindTurbineIsInstalled() {
  if (gift_.Installed()) CompleteLevel();
}

void Level7::CompleteLevel() {
  // Complete returns true on its first call only, so a repeated check neither pays the rewards
  // again nor starts a second closing routine.
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level7::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

void Level7::Describe(engine::TypeBuilder<Level7>& t) {
  // TalktoNeighbor, _language and _windTurbinesCount are left out because they are running state,
  // not scene settings.
  MV_FIELDS(t, _StartDialogue, _StartDialogueBANGLA, _Neighbor1Dialogue, _Neighbor1DialogueBANGLA, _Neighbor2Dialogue,
            _Neighbor2DialogueBANGLA, _Neighbor1Player, _Neighbor2Player, _Player, _MainCamera, _Neighbor1Camera,
            _Neighbor1, _Neighbor1MapIcon, _Neighbor2Camera, _Neighbor2, _Neighbor2MapIcon, _LevelTime, _LevelEXP,
            _WindTurbinePosTrigger, _WindTurbinePosTriggerIcon);
}
