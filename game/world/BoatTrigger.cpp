/*
 * Offers the boat trip while something stands in the trigger. Entering sets the interaction text
 * and the action together, by where the player is at that moment; leaving clears both. GameManager
 * and UIManager must exist by then.
 */
#include "game/world/BoatTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/state/Language.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"
#include "game/gameplay/UIManager.h"

// Read once, so a language change shows here only after the component starts again.
void BoatTrigger::Start() { _language = GetIntOrStore(PlayerPrefsKeys::Language, 0); }

void BoatTrigger::OnTriggerEnter(engine::Collider&) {
  GameManager* gm = GameManager::Instance.Get();
  UIManager& ui = *UIManager::Instance;
  if (!gm->IsPlayerInGarden()) {
    ui.UpdateInteractionText(ByLanguage(_language, "Go to garden in boat", "নৌকায় বাগানে যান"));
    ui.SetCurrentAction(MV_ACTION(gm, GameManager::SpawnPlayerToGarden));
  } else {
    ui.UpdateInteractionText(ByLanguage(_language, "Go back to village in boat", "নৌকায় গ্রামে ফিরে যাই"));
    ui.SetCurrentAction(MV_ACTION(gm, GameManager::SpawnPlayerToVillage));
  }
}

void BoatTrigger::OnTriggerExit(engine::Collider&) {
  UIManager& ui = *UIManager::Instance;
  // An empty action replaces the trip, so it cannot be started from away from the boat.
  ui.SetCurrentAction(engine::Action());
  ui.DisableInteractionText();
}

void BoatTrigger::Describe(engine::TypeBuilder<BoatTrigger>&) {}
