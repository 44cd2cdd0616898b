/*
 * Turns a dialogue's JSON file into a Script, checking each value's presence and type before
 * reading it. The registered loader reads the file, ReadScript checks the root, and ReadBlock
 * builds one speaker block at a time. Every check that fails here throws through Fail, so a Script
 * is handed over whole or not at all.
 */
#include "game/hud/Script.h"

#include <memory>

#include "engine/core/LogText.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneBuilder.h"

namespace {

using engine::Json;

// Only the file name is made fit for the log here; a caller that quotes text from the file in
// `what` must do the same itself, as CheckKeys does with the key.
[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  throw engine::LoadError(engine::LogSafe(file) + ": " + what);
}

// Every key of `object` is one of `known`: a misspelt key would otherwise drop its value quietly.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& file,
               const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || key == k;
    if (!found) Fail(file, where + "unknown key \"" + engine::LogSafe(key, 60) + "\"");
  }
}

// `where` is a ready prefix such as "block 2: ", put straight in front of each message.
Dialogues ReadBlock(const Json& block, const std::string& file, const std::string& where) {
  if (!block.is_object()) Fail(file, where + "expected {\"Name\": ..., \"pSentences\": [...]}");
  CheckKeys(block, {"Name", "pSentences"}, file, where);
  Dialogues out;
  // Presence is tested before the type because a const JSON object must not be indexed by a key it
  // lacks.
  if (!block.contains("Name")) Fail(file, where + "missing \"Name\"");
  if (!block["Name"].is_string()) Fail(file, where + "\"Name\" must be a text");
  out.Name = block["Name"].get<std::string>();
  if (!block.contains("pSentences")) Fail(file, where + "missing \"pSentences\"");
  const Json& sentences = block["pSentences"];
  if (!sentences.is_array()) Fail(file, where + "\"pSentences\" must be an array of texts");
  out.pSentences.reserve(sentences.size());
  // An empty array is accepted and gives a block with no sentences. Messages count from one, so
  // index 0 is reported as sentence 1.
  for (size_t i = 0; i < sentences.size(); ++i) {
    if (!sentences[i].is_string()) Fail(file, where + "sentence " + std::to_string(i + 1) + " must be a text");
    out.pSentences.push_back(sentences[i].get<std::string>());
  }
  return out;
}

std::unique_ptr<Script> ReadScript(const Json& doc, const std::string& file) {
  if (!doc.is_object() || !doc.contains("dialogues") || !doc["dialogues"].is_array())
    Fail(file, "expected {\"dialogues\": [ blocks ]}");
  CheckKeys(doc, {"dialogues"}, file, "");
  const Json& blocks = doc["dialogues"];
  // The player enters block 0 of every conversation it plays.
  if (blocks.empty()) Fail(file, "no block: a dialogue needs at least one");
  auto script = std::make_unique<Script>();
  script->dialogues.reserve(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i)
    script->dialogues.push_back(ReadBlock(blocks[i], file, "block " + std::to_string(i + 1) + ": "));
  return script;
}

}  // namespace

void RegisterDialogueLoader(engine::AssetStore& assets) {
  assets.RegisterLoader<Script>([](const std::filesystem::path& dir, const std::string& name) {
    // The name "level4-neighbor.en" gives "dialogues/level4-neighbor.en.json". This relative path
    // is joined to dir for reading and used alone in messages.
    const std::string file = "dialogues/" + name + ".json";
    return ReadScript(engine::ReadJsonFile(dir / file, file), file);
  });
}
