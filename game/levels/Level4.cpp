/*
 * Takes the player from finding the neighbour, through the talk, to installing a free panel. Start
 * marks the neighbour on the map, and TalkToNeighbor, called from outside the class, plays the
 * dialogue that ends in StartLevel. From there gift_ does the work and calls back through the two
 * actions it was built with; completing the level stays here.
 */
#include "game/levels/Level4.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"

namespace {

// gift_ keeps a reference to these texts, so they are a namespace constant and not a local of the
// constructor.
const FreeInstallation::Texts kGift{
    .objectiveEnglish = "Install Solar Panel",
    .objectiveBangla = "সৌর প্যানেল ইনস্টল করুন",
    .helpEnglish = "You have received a free solar panel \nGo near location on map near house and install the solar panel",
    .helpBangla = "আপনি একটি বিনামূল্যে সৌর প্যানেল পেয়েছেন \nমানচিত্রে বাড়ির কাছের অবস্থানে যান এবং সৌর প্যানেল ইনস্টল করুন",
};

}  // namespace

// gift_ is bound to this object's own fields and not to copies, so the spot and the icon can be
// filled in after construction; they are read when the gift is given.
Level4::Level4()
    : gift_(flow_, kSolarPanels, kGift, _SolarPanelPosTrigger, _SolarPanelMapIcon, _installedSolarPanels,
            MV_ACTION(this, Level4::ArmSolarPanelSpot), MV_ACTION(this, Level4::CheckIfSolarPanelIsInstalled)) {}

void Level4::Start() {
  flow_.Begin(_LevelTime, _language);
  flow_.Objective("Find neighbor", "প্রতিবেশী খুঁজুন");
  _Neighbor->SetActive(true);
  MiniMapManager::Instance->SetTarget(_Neighbor.Get(), _NeighborMapIcon.Get());
}

void Level4::Update() { TimerManager::Instance->UpdateTimer(); }

void Level4::TalkToNeighbor() {
  // Talk() builds a new value at each call, so the one opened here is not the one closed in
  // StartLevel: nothing kept inside it would carry over.
  Talk().Open();
  flow_.Play(_NeighborDialogue, _NeighborDialogueBANGLA, MV_ACTION(this, Level4::StartLevel));
}

void Level4::StartLevel() {
  Talk().Close();
  // Before Give, which targets the panel's spot: in the other order the new target would be
  // cleared together with the neighbour's.
  MiniMapManager::Instance->ClearTargets();
  gift_.Give();
}

void Level4::ArmSolarPanelSpot() { gift_.Arm(); }

void Level4::CheckIfSolarPanelIsInstalled() {
  // By the time Installed returns true it has already unsubscribed this check, so the level
  // completes once through it.
  if (gift_.Installed()) CompleteLevel();
}

void Level4::CompleteLevel() {
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level4::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

void Level4::Describe(engine::TypeBuilder<Level4>& t) {
  MV_FIELDS(t, _LevelPlayer, _Player, _Neighbor, _NeighborMapIcon, _LevelCamera, _MainCamera, _NeighborDialogue,
            _NeighborDialogueBANGLA, _LevelTime, _LevelEXP, _SolarPanelPosTrigger, _SolarPanelMapIcon);
}
