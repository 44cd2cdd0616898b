// Dialogue assets: the file format, one clear line for each kind of bad file, and the content
// check that every conversation a scene names exists in both languages with at least one block.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/scene/Asset.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneBuilder.h"
#include "game/hud/Script.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Makes the parent folders first, because an ofstream creates no directories. Binary mode keeps
// the bytes as given, and the unnamed stream closes at the end of its statement, so the file is
// complete before a loader opens it.
void Write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The load error of a dialogue, or "" when it loads.
std::string LoadError(engine::AssetStore& assets, const std::string& name) {
  try {
    assets.Get<Script>(name);
    return "";
  } catch (const engine::LoadError& e) {
    // Only a LoadError becomes text; another kind of exception passes through and fails the test
    // that called.
    return e.what();
  }
}

// Gathers the names behind "dialogue:" from string values at any depth, so a reference counts
// wherever a component's fields hold it. The prefix is 9 characters long: "dialogue:talk.en" adds
// "talk.en". The set keeps a name once, however often the file repeats it.
void CollectDialogueNames(const engine::Json& value, std::set<std::string>& out) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.rfind("dialogue:", 0) == 0) out.insert(s.substr(9));
  }
  // True for arrays and objects alike. Looping over an object gives its values, so keys are not
  // searched; any other value ends the recursion.
  if (value.is_structured())
    for (const auto& item : value) CollectDialogueNames(item, out);
}

// What is wrong with the conversations of a content folder, those its scenes and templates name
// and those in its dialogues folder: each must name its language, have its twin in the other
// language, and both must load (so each has at least one block).
std::vector<std::string> DialogueProblems(const fs::path& content) {
  engine::AssetStore assets(content);
  RegisterDialogueLoader(assets);
  std::vector<std::string> problems;
  auto check = [&](const std::string& where, const std::string& name) {
    // Without a language ending there is no stem to build the twin's name from, so this one line
    // is reported and nothing is loaded.
    if (!name.ends_with(".en") && !name.ends_with(".bn")) {
      problems.push_back(where + ": dialogue:" + name + " names no language (.en or .bn)");
      return;
    }
    // Both endings are three characters long, so "talk.en" leaves "talk". The loop then loads
    // talk.en and talk.bn, the named one included, and each that fails adds its own line.
    const std::string stem = name.substr(0, name.size() - 3);
    for (const char* language : {".en", ".bn"})
      if (std::string error = LoadError(assets, stem + language); !error.empty())
        problems.push_back(where + ": dialogue:" + name + ": " + error);
  };
  for (const char* folder : {"scenes", "templates", "dialogues"}) {
    // A content folder may lack some of these, as the test folders below have no templates; a
    // directory_iterator on a missing folder would throw.
    if (!fs::is_directory(content / folder)) continue;
    // A directory is listed in no particular order. The sorted set fixes the order of the
    // problems, which the tests compare by position.
    std::set<fs::path> files(fs::directory_iterator(content / folder), fs::directory_iterator());
    for (const fs::path& file : files) {
      const std::string where = std::string(folder) + "/" + file.filename().string();
      std::set<std::string> names;
      // stem() drops only the last extension, so "talk.en.json" gives "talk.en". Checking the
      // files themselves also finds a conversation without its twin that no scene names.
      if (std::string(folder) == "dialogues")
        names.insert(file.stem().string());
      else
        CollectDialogueNames(engine::ReadJsonFile(file, where), names);
      for (const std::string& name : names) check(where, name);
    }
  }
  return problems;
}

TEST(DialogueAssetTest, LoadsBlocksInOrderWithTheirSentences) {
  engine::AssetStore assets(MV_TEST_DIR "/game/hud-content");
  RegisterDialogueLoader(assets);
  Script* bn = assets.Get<Script>("two-blocks.bn");
  ASSERT_EQ(bn->dialogues.size(), 2u);
  EXPECT_EQ(bn->dialogues[0].Name, "প্রতিবেশী");
  EXPECT_THAT(bn->dialogues[1].pSentences, ElementsAre("কোথায় রাখব?", "তাহলে বাড়ির পাশে।"));
  EXPECT_FALSE(bn->pAction);
  // The same pointer comes back, so whatever is set on a script, such as its pAction, is seen by
  // everyone who gets it by that name from this store.
  EXPECT_EQ(assets.Get<Script>("two-blocks.bn"), bn) << "loaded once";
  EXPECT_THAT(assets.Get<Script>("silent.en")->dialogues[0].pSentences, IsEmpty());
}

TEST(DialogueAssetTest, ABadFileFailsWithOneLineSayingWhatIsWrong) {
  const struct {
    const char* text;  // nullptr: no file
    // Only the beginning of the message, since some go on with details such as the parser's own
    // words.
    const char* error;
  } cases[] = {
      {nullptr, "dialogues/talk.en.json: cannot read "},
      {R"({"dialogues": [)", "dialogues/talk.en.json: malformed JSON: "},
      {R"([])", R"(dialogues/talk.en.json: expected {"dialogues": [ blocks ]})"},
      {R"({"dialogue": []})", R"(dialogues/talk.en.json: expected {"dialogues": [ blocks ]})"},
      {R"({"dialogues": {"Name": "A"}})", R"(dialogues/talk.en.json: expected {"dialogues": [ blocks ]})"},
      {R"({"dialogues": [], "extra": 1})", R"(dialogues/talk.en.json: unknown key "extra")"},
      {R"({"dialogues": []})", "dialogues/talk.en.json: no block: a dialogue needs at least one"},
      {R"({"dialogues": [{"Name": "A", "pSentences": []}, "B"]})",
       R"(dialogues/talk.en.json: block 2: expected {"Name": ..., "pSentences": [...]})"},
      {R"({"dialogues": [{"pSentences": []}]})", R"(dialogues/talk.en.json: block 1: missing "Name")"},
      {R"({"dialogues": [{"Name": "A"}]})", R"(dialogues/talk.en.json: block 1: missing "pSentences")"},
      {R"({"dialogues": [{"Name": 3, "pSentences": []}]})", R"(dialogues/talk.en.json: block 1: "Name" must be a text)"},
      {R"({"dialogues": [{"Name": "A", "pSentences": "Hello"}]})",
       R"(dialogues/talk.en.json: block 1: "pSentences" must be an array of texts)"},
      {R"({"dialogues": [{"Name": "A", "pSentences": ["Hello", 2]}]})",
       "dialogues/talk.en.json: block 1: sentence 2 must be a text"},
      {R"({"dialogues": [{"Name": "A", "pSentence": ["Hello"]}]})",
       R"(dialogues/talk.en.json: block 1: unknown key "pSentence")"},
      {"{\"dialogues\": [{\"Name\": \"A\", \"pSentences\": [], \"x\\ny\": 1}]}",
       R"(dialogues/talk.en.json: block 1: unknown key "x\ny")"},
      {R"({"dialogues": [{"Name": "A", "pSentences": []}, {"Name": "B", "Name": "C", "pSentences": []}]})",
       "dialogues/talk.en.json: duplicate key 'Name' (at /dialogues/1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    // A new folder and a new store for each case, so no file or loaded script is left over from
    // the case before.
    mvtest::TempDir content("mv-dialogue");
    if (c.text) Write(content.Path() / "dialogues/talk.en.json", c.text);
    engine::AssetStore assets(content.Path());
    RegisterDialogueLoader(assets);
    const std::string error = LoadError(assets, "talk.en");
    EXPECT_THAT(error, StartsWith(c.error));
    // Matters most for the key "x\ny": JSON turns its escape into a real line break, which the
    // message has to show escaped again.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

TEST(DialogueAssetTest, EveryConversationOfTheGameExistsInBothLanguages) {
  EXPECT_THAT(DialogueProblems(MV_CONTENT_DIR), IsEmpty());
}

TEST(DialogueAssetTest, TheContentCheckNamesAMissingTwinAnUnnamedLanguageAndABadFile) {
  const char* good = R"({"dialogues": [{"Name": "A", "pSentences": ["Hi"]}]})";
  const struct {
    const char* reference;
    // Dialogue name without ".json", then the file's text.
    std::vector<std::pair<const char*, const char*>> files;
    std::vector<std::string> problems;  // how each line begins
  } cases[] = {
      {"dialogue:talk.bn", {{"talk.en", good}, {"talk.bn", good}}, {}},
      {"dialogue:talk.en",
       {{"talk.en", good}},
       {"scenes/2-gameplay.json: dialogue:talk.en: dialogues/talk.bn.json: cannot read ",
        "dialogues/talk.en.json: dialogue:talk.en: dialogues/talk.bn.json: cannot read "}},
      {"dialogue:talk", {{"talk.en", good}, {"talk.bn", good}},
       {"scenes/2-gameplay.json: dialogue:talk names no language (.en or .bn)"}},
      {"dialogue:talk.en",
       {{"talk.en", good}, {"talk.bn", good}, {"spare.bn", good}},
       {"dialogues/spare.bn.json: dialogue:spare.bn: dialogues/spare.en.json: cannot read "}},
      {"dialogue:talk.en",
       {{"talk.en", good}, {"talk.bn", R"({"dialogues": []})"}},
       {"scenes/2-gameplay.json: dialogue:talk.en: dialogues/talk.bn.json: no block: a dialogue needs at least one",
        "dialogues/talk.bn.json: dialogue:talk.bn: dialogues/talk.bn.json: no block: a dialogue needs at least one",
        "dialogues/talk.en.json: dialogue:talk.en: dialogues/talk.bn.json: no block: a dialogue needs at least one"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    mvtest::TempDir content("mv-dialogue");
    // The reference sits inside objects, components and fields, so finding it takes the recursive
    // walk.
    Write(content.Path() / "scenes/2-gameplay.json",
          std::string(R"({"objects": [{"id": "level", "components": [{"type": "Level", "fields": {"_Talk": ")") +
              c.reference + R"("}}]}]})");
    for (const auto& [name, text] : c.files) Write(content.Path() / "dialogues" / (std::string(name) + ".json"), text);
    std::vector<std::string> problems = DialogueProblems(content.Path());
    // Must stop here on a mismatch, because the loop below indexes c.problems by the position in
    // problems.
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
    // Scenes come before dialogues, and files sort by name. With a talk.bn that has no block, the
    // same error appears three times: from the scene, from talk.bn.json and from talk.en.json,
    // whose check loads its twin.
    for (size_t i = 0; i < problems.size(); ++i) EXPECT_THAT(problems[i], StartsWith(c.problems[i]));
  }
}

}  // namespace
