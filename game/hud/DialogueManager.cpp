#include "game/hud/DialogueManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "game/state/PrettyDebug.h"
#include "game/hud/Script.h"
#include "game/gameplay/UIManager.h"

// A scene without a game state manager or a display still plays its conversations to the end;
// only the freezing of the player and the hiding of the HUD are left out.

void DialogueManager::OnCreate() { Instance = this; }

void DialogueManager::InitiateDialogue(Script* dialogue, bool Starting) {
  if (!dialogue) {
    engine::Console::Error("InitiateDialogue: no dialogue asset to play");
    return;
  }
  const int32_t index = Starting ? 0 : _index;
  if (index < 0 || static_cast<size_t>(index) >= dialogue->dialogues.size()) {
    engine::Console::Error("InitiateDialogue: the dialogue has no block " + std::to_string(index));
    return;
  }
  _index = index;
  _CurrentDialogue = dialogue;
  _playing = true;
  EnterBlock();
  ContinueDialogue();
}

void DialogueManager::EnterBlock() {
  if (auto* game = GameManager::Instance.GetOrNull()) game->DisablePlayerMovement();
  if (auto* ui = UIManager::Instance.GetOrNull()) ui->DisableGameUI();
  _DialogueBox->SetActive(true);
  const Dialogues& block = _CurrentDialogue->dialogues[static_cast<size_t>(_index)];
  CurrentSpeaker = block.Name;
  _Speaker->SetText(block.Name);
  _sentences.assign(block.pSentences.begin(), block.pSentences.end());
}

void DialogueManager::ContinueDialogue() {
  if (!_CanContinueDialogue || !_playing) return;
  // A block without sentences is passed over at once: its speaker shows, then the next block.
  while (_sentences.empty()) {
    ++_index;
    if (static_cast<size_t>(_index) >= _CurrentDialogue->dialogues.size()) {
      EndDialogue();
      return;
    }
    EnterBlock();
  }
  std::string sentence = std::move(_sentences.front());
  _sentences.pop_front();
  StartRoutine(StartSentence(std::move(sentence)));
}

engine::Routine DialogueManager::StartSentence(std::string sentence) {
  _CanContinueDialogue = false;
  _Text->SetText("");
  _Text->SetText(sentence);
  co_await engine::Seconds(0.5f);
  _CanContinueDialogue = true;
}

void DialogueManager::EndDialogue() {
  _playing = false;
  if (auto* ui = UIManager::Instance.GetOrNull()) ui->EnableGameUI();
  _DialogueBox->SetActive(false);
  // A copy: the end action may set the asset's next end action, or play another conversation.
  const engine::Action end = _CurrentDialogue->pAction;
  if (end && !end.HasTarget()) {
    engine::Console::Error("Refused a dialogue end action without an owner");
  } else {
    end();  // does nothing once its owner is gone, as after a scene reload
  }
  PrettyDebug::Log("No more dialogues", PrettyColor::White, false, false);
  if (auto* game = GameManager::Instance.GetOrNull()) game->EnablePlayerMovement();
}

void DialogueManager::Describe(engine::TypeBuilder<DialogueManager>& t) {
  MV_FIELDS(t, _DialogueBox, _Text, _Speaker);
  MV_OPERATIONS(t, ContinueDialogue);
}
