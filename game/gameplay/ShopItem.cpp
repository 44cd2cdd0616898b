/*
 * Writes the price to its label once, at start, and passes a purchase to GameManager, which checks
 * and takes the currency.
 */
#include "game/gameplay/ShopItem.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"

void ShopItem::Start() { _PriceText->SetText(std::to_string(_Price)); }

void ShopItem::BuyItem() { GameManager::Instance->BuyItem(*this); }

void ShopItem::Describe(engine::TypeBuilder<ShopItem>& t) {
  MV_FIELDS(t, _ItemName, _Price, _PriceText);
  MV_OPERATIONS(t, BuyItem);
}
