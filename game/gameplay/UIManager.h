#pragma once
// The heads-up display of the gameplay scene: the interaction prompt and the item prompt, through
// which world spots offer an action to a tap; the help panel and its skip button; the banner; the
// black screen; the level-complete and level-fail screens; the game UI and on-screen controls;
// the inventory panel; the buttons' click sound.
//
// The three pending-action slots are static, so they outlive a scene reload; an action whose
// owner was destroyed with an earlier scene never runs, and an action without an owner is refused.

#include <cstdint>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/state/ItemName.h"

namespace engine {
struct AudioClip;
class AudioSource;
class Text;
}  // namespace engine

class UIManager : public engine::Component {
  MV_COMPONENT(UIManager)
 public:
  static inline engine::Ref<UIManager> Instance;
  static inline engine::Action _CurrentAction;
  static inline engine::Action _CurrentItemAction;
  static inline engine::Action _CurrentSkipAction;

  engine::Ref<engine::GameObject> _Inventory;
  engine::Ref<engine::GameObject> _GameUI;
  engine::Ref<engine::GameObject> _UIControls;
  engine::Ref<engine::GameObject> _BlackScreen;
  engine::Ref<engine::GameObject> _LevelCompleteScreen;
  engine::Ref<engine::GameObject> _LevelFailScreen;
  engine::Ref<engine::Text> _InteactionText;
  engine::Ref<engine::Text> _ItemInteactionText;
  engine::Ref<engine::Text> _BlackScreenText;
  engine::Ref<engine::Text> _AdventureText;
  engine::Ref<engine::GameObject> _HelpContainer;
  engine::Ref<engine::Text> _HelpText;
  engine::AudioClip* _ButtonClick = nullptr;

  void UpdateInteractionText(std::string_view text);
  void SetCurrentAction(const engine::Action& action);
  void DisableInteractionText();
  void InteractionTextClicked();

  void EnableItemInteractionText(ItemName itemname, const engine::Action& action);
  void DisableItemInteractionText();
  void ObtainItem();

  void UpdateHelpText(std::string_view text);
  void DisableHelpText();
  void SetSkipAction(const engine::Action& action);
  void SkipHelp();

  void SetAdventureTextText(std::string_view text);
  engine::Routine DisableAdventureText();
  void UpdateBlackScreen(std::string_view text);
  void DisableBlackScreen();
  void SetBlackScreenText(std::string_view text);
  void LevelComplete();
  void LevelFail();

  void DisableGameUI();
  void EnableGameUI();
  void OpenInventory();
  void ButtonClick();
  void TestButton();
  void ShowWarning(std::string_view warningText);

  static void Describe(engine::TypeBuilder<UIManager>& t);

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  int32_t _language = 0;
  int32_t _sound = 1;
};
