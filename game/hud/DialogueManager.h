#pragma once
// The dialogue player: plays a conversation in the dialogue box one sentence at a time, each
// press of the box's button showing the next sentence at least half a second after the last.
// While it plays, the player's movement and the game UI are off; when the last sentence has been
// passed the game UI returns, the box closes, the conversation's end action runs and movement
// returns.
//
// To play: set the asset's pAction, then InitiateDialogue(asset, true). Asked while another
// conversation plays, the new one replaces it and the old end action never runs.

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"

namespace engine {
class Text;
}
struct Script;

class DialogueManager : public engine::Component {
  MV_COMPONENT(DialogueManager)
 public:
  engine::Ref<engine::GameObject> _DialogueBox;
  engine::Ref<engine::Text> _Text;
  engine::Ref<engine::Text> _Speaker;
  // While false, ContinueDialogue does nothing.
  bool _CanContinueDialogue = true;
  // Kept after the end, until the next play.
  Script* _CurrentDialogue = nullptr;
  // The sentences of the current block not yet shown, first in first out.
  std::deque<std::string> _sentences;
  static inline engine::Ref<DialogueManager> Instance;
  std::string CurrentSpeaker;
  int32_t _index = 0;

  // Starting: from the first block; otherwise enters block _index of the asset.
  void InitiateDialogue(Script* dialogue, bool Starting);
  void ContinueDialogue();
  engine::Routine StartSentence(std::string sentence);

  static void Describe(engine::TypeBuilder<DialogueManager>& t);

 protected:
  void OnCreate() override;

 private:
  void EnterBlock();
  void EndDialogue();

  // Between a play's start and its end: a press after the end finds nothing to end again.
  bool _playing = false;
};
