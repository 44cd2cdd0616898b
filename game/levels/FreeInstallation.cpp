/*
 * Detects the installation by comparing the installed count with a baseline instead of a fixed
 * number. Give writes the baseline into the level's field and leaves Arm's action for the help's
 * skip; Arm subscribes the check, and Installed compares and unsubscribes. Give has to run before
 * Arm, or the check would compare with whatever the field held before.
 */
#include "game/levels/FreeInstallation.h"

#include <utility>

#include "game/state/InventoryManager.h"
#include "game/levels/LevelFlow.h"
#include "game/hud/MiniMapManager.h"
#include "game/gameplay/UIManager.h"

FreeInstallation::FreeInstallation(const LevelFlow& flow, const Installable& item, const Texts& texts,
                                   const engine::Ref<engine::GameObject>& spot,
                                   const engine::Ref<engine::GameObject>& icon, int32_t& installedAtGift,
                                   engine::Action arm, engine::Action check)
    : flow_(flow),
      item_(item),
      texts_(texts),
      spot_(spot),
      icon_(icon),
      installedAtGift_(installedAtGift),
      arm_(std::move(arm)),
      check_(std::move(check)) {}

// Can be const and still store the baseline, because installedAtGift_ is a reference to the
// level's field and not part of this object.
void FreeInstallation::Give() const {
  flow_.Objective(texts_.objectiveEnglish, texts_.objectiveBangla);
  MiniMapManager::Instance->SetTarget(spot_.Get(), icon_.Get());
  InventoryManager::Instance->ObtainItem(item_.item, 1);
  // After the gift, whose own change notification finds no check subscribed yet.
  installedAtGift_ = item_.Installed();
  UIManager::Instance->UpdateHelpText(flow_.Pick(texts_.helpEnglish, texts_.helpBangla));
  UIManager::Instance->SetSkipAction(arm_);
}

void FreeInstallation::Arm() {
  if (armed_) return;
  armed_ = true;
  spot_->SetActive(true);
  flow_.Subscribe(check_);
}

bool FreeInstallation::Installed() const {
  // With 2 installed at the gift, a count of 2 keeps waiting and 3 passes, so items installed
  // before the gift do not count.
  if (item_.Installed() <= installedAtGift_) return false;
  flow_.Unsubscribe(check_);
  return true;
}
