/*
 * Runs the buy-then-install steps through actions that belong to the level, so control comes back
 * here by way of the level's own methods. One check is subscribed at a time: Bought swaps itself
 * for the second check, and Installed drops that one before it reports true. Everything but the
 * actions and the armed flag is held by reference, so the level's fields and the texts must
 * outlive this object.
 */
#include "game/levels/BuyAndInstall.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/levels/LevelFlow.h"
#include "game/hud/MiniMapManager.h"
#include "game/gameplay/UIManager.h"

// Only binds references and takes over the actions: the arrays are not read here, so they may
// still be empty and be filled in later.
BuyAndInstall::BuyAndInstall(const LevelFlow& flow, const Installable& item, const Texts& texts, const Objects& spots,
                             const Objects& icons, Steps steps)
    : flow_(flow), item_(item), texts_(texts), spots_(spots), icons_(icons), steps_(std::move(steps)) {}

void BuyAndInstall::Ask() const {
  flow_.Objective(texts_.buyEnglish, texts_.buyBangla);
  UIManager::Instance->UpdateHelpText(flow_.Pick(texts_.helpEnglish, texts_.helpBangla));
  UIManager::Instance->SetSkipAction(steps_.arm);
}

void BuyAndInstall::Arm() {
  if (armed_) return;
  armed_ = true;
  flow_.Subscribe(steps_.bought);
}

void BuyAndInstall::Bought() const {
  // With three held nothing changes and the check stays subscribed for the next inventory change;
  // with four it goes on.
  if (item_.Held() < 4) return;
  flow_.Objective(texts_.installEnglish, texts_.installBangla);
  if (icons_.size() < spots_.size())
    engine::Console::Error("Only " + std::to_string(icons_.size()) + " minimap icons for " +
                           std::to_string(spots_.size()) + " spots: the spots past them are not targeted");
  MiniMapManager& minimap = *MiniMapManager::Instance;
  for (size_t i = 0; i < spots_.size(); ++i) {
    spots_[i]->SetActive(true);
    // Four spots with three icons: all four spots are shown, and index 3 gets no target.
    if (i < icons_.size()) minimap.SetTarget(spots_[i].Get(), icons_[i].Get());
  }
  flow_.Unsubscribe(steps_.bought);
  flow_.Subscribe(steps_.installed);
}

bool BuyAndInstall::Installed() const {
  if (item_.Installed() < 5) return false;
  flow_.Objective("", "");
  flow_.Unsubscribe(steps_.installed);
  return true;
}
