#pragma once
// The menu scene's manager: the splash at start, the stored currency, the language check boxes
// and the sound setting, the guest flag, the home panel after a sign-in, and the Play button's
// load of the gameplay scene behind the loading bar.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"

namespace engine {
struct AudioClip;
struct Sprite;
class Image;
class Text;
}  // namespace engine

class MainMenuManager : public engine::Component {
  MV_COMPONENT(MainMenuManager)
 public:
  static inline engine::Ref<MainMenuManager> Instance;

  engine::AudioClip* _ButtonClick = nullptr;
  engine::Ref<engine::GameObject> _SplashScreen;
  engine::Ref<engine::GameObject> _LoginScreen;
  engine::Ref<engine::GameObject> _Authentication;
  engine::Ref<engine::GameObject> _RegisterScreen;
  engine::Ref<engine::GameObject> _LoadingScreen;
  engine::Ref<engine::GameObject> _HomeScreen;
  engine::Ref<engine::Text> _CurrencyText;
  engine::Ref<engine::Image> _EnglishCheckBox;
  engine::Ref<engine::Image> _BanglaCheckBox;
  engine::Sprite* _Check = nullptr;
  engine::Sprite* _UnCheck = nullptr;
  engine::Ref<engine::Image> _LoadingBar;

  void LoadGameplay();
  engine::Routine LoadlevelAsync();
  void PlayButtonClick();
  void EnglishLanguageClicked();
  void BanglaLanguageClicked();
  void SoundClick();
  void GuestMode();
  void GoToHome();

  static void Describe(engine::TypeBuilder<MainMenuManager>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;

 private:
  void ShowLanguage();

  int32_t _sound = 1;
  int32_t _language = 0;
  float _progress = 0.0f;
  bool _loadPending = false;  // until the scene goes, or the load fails
};
