/*
 * Gives the UIManager methods empty bodies, so a call to them changes no text, panel or stored
 * action. Callers need no special handling, as each call simply returns.
 */
#include "game/UIManager.h"

#include "engine/scene/ComponentRegistry.h"

// Declared so the managers that call this one build; the behaviour lands next.

void UIManager::UpdateInteractionText(std::string_view) {}
void UIManager::SetCurrentAction(const engine::Action&) {}
void UIManager::DisableInteractionText() {}
void UIManager::InteractionTextClicked() {}
void UIManager::EnableItemInteractionText(ItemName, const engine::Action&) {}
void UIManager::DisableItemInteractionText() {}
void UIManager::ObtainItem() {}
void UIManager::UpdateHelpText(std::string_view) {}
void UIManager::DisableHelpText() {}
void UIManager::SetSkipAction(const engine::Action&) {}
void UIManager::SkipHelp() {}
void UIManager::SetAdventureTextText(std::string_view) {}
// co_return makes this a coroutine, so the caller receives a proper Routine that ends without
// waiting for anything. With empty braces the function would return no Routine at all.
engine::Routine UIManager::DisableAdventureText() { co_return; }
void UIManager::UpdateBlackScreen(std::string_view) {}
void UIManager::DisableBlackScreen() {}
void UIManager::SetBlackScreenText(std::string_view) {}
void UIManager::LevelComplete() {}
void UIManager::LevelFail() {}
void UIManager::DisableGameUI() {}
void UIManager::EnableGameUI() {}
void UIManager::OpenInventory() {}
void UIManager::ButtonClick() {}
void UIManager::TestButton() {}
void UIManager::ShowWarning(std::string_view) {}
void UIManager::Describe(engine::TypeBuilder<UIManager>&) {}
void UIManager::OnCreate() {}
void UIManager::Start() {}
