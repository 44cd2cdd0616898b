#pragma once
// A static caption in both languages: keeps the Text beside it in the stored language, switching
// as soon as the language changes (the menu's language buttons), not only at the next scene.
//
//   { "type": "Text" }, { "type": "LanguageText", "fields": { "_English": "Play", "_Bangla": "খেলুন" } }

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
class Text;
}

class LanguageText : public engine::Component {
  MV_COMPONENT(LanguageText)
 public:
  std::string _English;
  std::string _Bangla;

  static void Describe(engine::TypeBuilder<LanguageText>& t);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  engine::Ref<engine::Text> text_;
  uint64_t shownRevision_ = 0;
};
