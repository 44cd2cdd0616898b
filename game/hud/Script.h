#pragma once
// A conversation: the speaker blocks the dialogue player shows in order, and the end action that
// the caller sets just before each play. One asset per conversation and language, loaded from
// content/dialogues/<name>.json ("dialogue:level4-neighbor.en"):
//
//   {"dialogues": [{"Name": "Neighbour", "pSentences": ["The rain is coming.", "Bring the buckets."]}]}
//
// Assets outlive scene loads, and so does the end action kept in one: an action whose owner was
// destroyed with an earlier scene never runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"

namespace engine {
class AssetStore;
}

// A speaker block: the name shown above the sentences, and the sentences in speaking order.
struct Dialogues {
  std::string Name;
  std::vector<std::string> pSentences;
};

struct Script {
  static constexpr std::string_view kAssetKind = "dialogue";

  // At least one block.
  std::vector<Dialogues> dialogues;
  // Not stored in the file: set at run time.
  engine::Action pAction;
};

// Registers the "dialogue" asset kind. A bad file fails its load with one line naming the file
// and what is wrong: malformed JSON, a missing or mistyped field, an unknown key, no block.
void RegisterDialogueLoader(engine::AssetStore& assets);
