// Scene documents: every field kind, references, and bad files that load nothing.

#include <gmock/gmock.h>

#include "tests/engine/scene/SceneFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(SceneFixture, EveryFieldKindIsReadFromTheDocument) {
  // The template has to be on disk before Load, since "_Card" is resolved while the document is
  // being built.
  Write("templates/card.json", R"({"objects": [{"id": "card"}]})");
  // Object a refers to "#b" before b is declared, so references cannot be resolved in reading
  // order. "_Count" is left out on purpose, to see its default survive.
  auto roots = Load(R"({"objects": [
    {"id": "a", "name": "Alpha", "tag": "Player", "layer": 3,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Probe", "fields": {
        "_Speed": 2.5, "_Flag": true, "_Title": "স্তর ১", "_Offset": [0, 1, 0], "_Tint": "#00ff0080",
        "_Kind": "Seed", "_Other": "#b", "_Anchor": "#b", "_Peer": "#b/Probe", "_List": ["#b", "#a"],
        "_Patches": [{"ID": 3, "Label": "east"}], "_Card": "template:card",
        "_OnPress": [{"target": "#b/Probe", "call": "Press"}, {"target": "#b/Probe", "call": "Choose", "arg": 2}]}}]},
    {"id": "b", "parent": "#a", "active": false, "components": [{"type": "Probe"}]}
  ]})");
  // Load returns the objects without a parent in the document; b is reached through a.
  ASSERT_EQ(roots.size(), 1u);
  GameObject* a = roots[0];
  GameObject* b = a->Child(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Name(), "Alpha");
  // No "name" was given for b, so its id serves as its name.
  EXPECT_EQ(b->Name(), "b");
  EXPECT_EQ(a->Tag(), "Player");
  EXPECT_EQ(a->Layer(), 3);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_FLOAT_EQ(a->GetTransform().EulerAngles().y, 90.0f);

  auto* p = a->GetComponent<Probe>();
  auto* q = b->GetComponent<Probe>();
  EXPECT_EQ(p->_Count, 7);
  EXPECT_FLOAT_EQ(p->_Speed, 2.5f);
  EXPECT_TRUE(p->_Flag);
  EXPECT_EQ(p->_Title, "স্তর ১");
  EXPECT_EQ(p->_Offset, Vec3(0, 1, 0));
  // The last two hex digits are alpha: 0x80 is 128, out of 255.
  EXPECT_NEAR(p->_Tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(p->_Kind, Kind::Seed);
  EXPECT_EQ(p->_Other.GetOrNull(), b);
  // The type of the field decides what a reference yields: the same "#b" gave the GameObject for
  // _Other and gives its Transform here.
  EXPECT_EQ(p->_Anchor.GetOrNull(), &b->GetTransform());
  EXPECT_EQ(p->_Peer.GetOrNull(), q);
  ASSERT_EQ(p->_List.size(), 2u);
  // An object may list itself: "#a" stands in a field of a's own component.
  EXPECT_EQ(p->_List[1].GetOrNull(), a);
  ASSERT_EQ(p->_Patches.size(), 1u);
  EXPECT_EQ(p->_Patches[0].ID, 3);
  ASSERT_NE(p->_Card, nullptr);
  EXPECT_EQ(p->_Card->name, "card");
  EXPECT_TRUE(p->created);
  // b is inactive, so its OnCreate has not run, although its fields and references are already
  // usable.
  EXPECT_FALSE(q->created);

  // Both bindings run in one Invoke and reach q even though b is inactive. pressed goes from 0 to
  // 1, and lastArg from its initial -1 to the 2 given as "arg".
  p->_OnPress.Invoke();
  EXPECT_EQ(q->pressed, 1);
  EXPECT_EQ(q->lastArg, 2);
  ASSERT_EQ(p->_OnPress.Count(), 2u);
  EXPECT_EQ(p->_OnPress[0].MethodName(), "Press");
  EXPECT_EQ(p->_OnPress[0].DeclaringType(), "Probe");
  // The target is described as the object's name followed by the component type in brackets.
  EXPECT_EQ(p->_OnPress[0].TargetText(), "b (Probe)");
}

// Each document has one mistake, and its message must lead from the file through object and
// component to the field. The loop shares one world, so anything a failed load left behind would
// also be counted by the cases after it.
TEST_F(SceneFixture, BadDocumentsFailNamingTheirPlaceAndLoadNothing) {
  // This template names itself in "_Card", so reading it asks for it again; that must end in an
  // error rather than in endless recursion.
  Write("templates/self.json", R"({"objects": [{"id": "x", "components": [{"type": "Probe", "fields": {"_Card": "template:self"}}]}]})");
  // Load hands its text straight to Json::parse, so the repeated key is put in a file, which is
  // read when "template:twice" is resolved.
  Write("templates/twice.json", R"({"objects": [{"id": "x", "tag": "A", "tag": "B"}]})");
  // In a raw string the \n reaches the JSON parser as an escape, so the key really holds a line
  // feed. The expected message shows it as a backslash and an n.
  Write("templates/odd.json", R"({"objects": [{"id": "x", "a\nb": 1}]})");
  // message is a part of the expected text, not the whole. The first rows spell out the full path
  // from "inline.json" on, and later ones keep the part that tells their case from the others.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})",
       "inline.json: object 'a': component 'Nope': unknown component type"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Nope": 1}}]}]})",
       "inline.json: object 'a': component 'Probe': field '_Nope': unknown field"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Other": "#zz"}}]}]})",
       "inline.json: object 'a': component 'Probe': field '_Other': unknown object reference \"#zz\""},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Count": "three"}}]}]})",
       "inline.json: object 'a': component 'Probe': field '_Count': expected an integer"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Kind": "Fish"}}]}]})",
       "field '_Kind': unknown value \"Fish\""},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Peer": "#a/Counter"}}]}]})",
       "field '_Peer': object of \"#a/Counter\" has no component Counter"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_OnPress": [{"target": "#a/Probe", "call": "Fly"}]}}]}]})",
       "field '_OnPress': component Probe has no bindable operation Fly"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Card": "template:missing"}}]}]})",
       "field '_Card': templates/missing.json: cannot read"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Card": "template:self"}}]}]})",
       "templates/self.json: template refers to itself"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Card": "template:twice"}}]}]})",
       "field '_Card': templates/twice.json: object 'x': duplicate key 'tag' (at /objects/0)"},
      // A referred file's message is escaped once, as when it is loaded on its own.
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Card": "template:odd"}}]}]})",
       "field '_Card': templates/odd.json: object 'x': unknown object key 'a\\nb'"},
      {R"({"objects": [{"id": "a"}, {"id": "a"}]})", "duplicate object id 'a'"},
      {R"({"objects": [{"id": "a", "parent": "#b"}, {"id": "b", "parent": "#a"}]})", "field 'parent': parent makes a cycle"},
      {R"({"objects": [{"id": "a", "colour": 1}]})", "object 'a': unknown object key 'colour'"},
      {R"({"things": []})", "expected { \"objects\": [ ... ] }"},
      // Numbers that do not fit their field are refused, never converted.
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Count": 1e10}}]}]})",
       "field '_Count': integer out of range"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Speed": 1e39}}]}]})",
       "field '_Speed': number out of range"},
      {R"({"objects": [{"id": "a", "layer": 1e10}]})", "object 'a': field 'layer': integer out of range"},
      {R"({"objects": [{"id": "a", "layer": 99}]})", "object 'a': field 'layer': layer must be 0 to 31"},
      {R"({"objects": [{"id": "a", "active": "yes"}]})", "object 'a': field 'active': expected true or false"},
      {R"({"objects": [{"id": "a", "tag": 7}]})", "object 'a': field 'tag': expected a text"},
      {R"({"objects": [{"id": "a", "transform": {"positon": [0, 0, 0]}}]})",
       "object 'a': field 'transform': unknown transform key 'positon'"},
      {R"({"objects": [{"id": "a", "transform": {"scale": [1, 1]}}]})", "object 'a': field 'transform': expected an array of 3 numbers"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "enabled": 1}]}]})",
       "object 'a': component 'Probe': field 'enabled': expected true or false"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Kind": 3}}]}]})",
       "field '_Kind': value 3 is outside 0 to 2"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_Kind": -1}}]}]})",
       "field '_Kind': value -1 is outside 0 to 2"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"_OnPress": [{"target": "#a/Probe", "call": "Choose", "arg": 1e10}]}}]}]})",
       "operation Choose needs a whole number \"arg\" that fits an int"},
      // Text from the file cannot break the message's line.
      {R"({"objects": [{"id": "a\nb\u001b[31m", "colour": 1}]})", "object 'a\\nb\\x1b[31m': unknown object key 'colour'"},
  };
  for (const auto& c : cases) {
    try {
      Load(c.json);
      // Records the failure without leaving the test, so one document that loads by mistake does
      // not hide the results of the rest.
      ADD_FAILURE() << "loaded: " << c.json;
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.json;
    }
    // Load throws before it reaches Commit, so nothing that was staged may have entered the world.
    // A count above 0 would mean that half a document got in.
    EXPECT_EQ(world.ObjectCount(), 0u) << c.json;
  }
}

// The first text breaks off inside an array and is reported with its line. The other two are well
// formed but hold a number too large for a double, which must be an error and not infinity, both
// at the top level and deep inside a field.
TEST_F(SceneFixture, MalformedFileNamesTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* detail;
  } cases[] = {
      {"{\"objects\": [ {\"id\": \"a\" ", "line 1"},
      {"1e999", "number overflow"},  // no double holds it
      {"{\"objects\": [{\"id\": \"a\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"_Speed\": 1e999}}]}]}",
       "number overflow"},
  };
  for (const auto& c : cases) {
    Write("broken.json", c.text);
    try {
      // The first argument is the file to read and the second the name used in messages. They
      // differ here: the file lies directly in the test's folder, yet the message must say
      // "scenes/broken.json".
      ReadJsonFile(dir / "broken.json", "scenes/broken.json");
      ADD_FAILURE() << c.text;
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr("scenes/broken.json: malformed JSON")) << c.text;
      EXPECT_THAT(e.what(), HasSubstr(c.detail)) << c.text;
    }
  }
}

// The place in brackets is that of the object holding the repeat, not of the key: for "_Speed" it
// ends in "/fields". An object is named even when its id comes after the repeat, as with 'late',
// but not when the text breaks off before the object is complete.
TEST_F(SceneFixture, AKeyGivenTwiceInOneObjectIsRefusedNamingTheObjectAndTheKey) {
  struct Case {
    const char* text;
    const char* message;  // empty: the file reads
  } cases[] = {
      {R"({"objects": [{"id": "splash", "components": [{"type": "Probe", "fields": {"_Speed": 3.0, "_Speed": 300}}]}]})",
       "scenes/twice.json: object 'splash': component 'Probe': duplicate key '_Speed' (at /objects/0/components/0/fields)"},
      {R"({"objects": [{"id": "a"}, {"id": "b", "layer": 1, "layer": 2}]})",
       "scenes/twice.json: object 'b': duplicate key 'layer' (at /objects/1)"},
      {R"({"objects": [{"name": "n", "name": "m", "id": "late"}]})",
       "scenes/twice.json: object 'late': duplicate key 'name' (at /objects/0)"},
      {R"({"objects": [{"id": "a", "transform": {"position": [0, 0, 0], "position": [1, 1, 1]}}]})",
       "scenes/twice.json: object 'a': duplicate key 'position' (at /objects/0/transform)"},
      {R"({"objects": [{"id": "a", "transform": {"scale": [1, 2, 3]}}, {"id": "b", "components": [{"type": "Probe"}, {"type": "Counter", "enabled": true, "enabled": false}]}]})",
       "scenes/twice.json: object 'b': component 'Counter': duplicate key 'enabled' (at /objects/1/components/1)"},
      {R"({"objects": [], "comment": "a", "objects": []})", "scenes/twice.json: duplicate key 'objects' (at the top level)"},
      {R"({"objects": [{"id": "a", "x\u202e": 1, "x\u202e": 2}]})",
       "scenes/twice.json: object 'a': duplicate key 'x\\u202e' (at /objects/0)"},
      // Broken after the repeat: the repeat is still what is named.
      {R"({"objects": [{"id": "a", "name": "x", "name": "y", )", "scenes/twice.json: duplicate key 'name' (at /objects/0)"},
      // One key in each of two objects is no repeat.
      {R"({"objects": [{"id": "a", "name": "x", "transform": {"scale": [1, 1, 1]}}, {"id": "b", "name": "x"}]})", ""},
  };
  for (const auto& c : cases) {
    Write("twice.json", c.text);
    try {
      // Reading is enough to find a repeat: no component type is looked up and no object is built.
      Json doc = ReadJsonFile(dir / "twice.json", "scenes/twice.json");
      // Reached when the file was read without an error, which is right just for the row with an
      // empty message. For any other row this fails and shows the message that should have come.
      EXPECT_STREQ(c.message, "") << c.text;
      // Holds for the one row that reads, which has two objects.
      EXPECT_EQ(doc["objects"].size(), 2u);
    } catch (const LoadError& e) {
      // The whole message is compared here, not a part of it, so extra or doubled context also
      // fails.
      EXPECT_EQ(e.what(), std::string(c.message)) << c.text;
    }
  }
}

TEST_F(SceneFixture, LongValuesAreShortenedInMessages) {
  // A million characters, far beyond what a log line can carry.
  std::string id(1'000'000, 'x');
  try {
    // The parent is the same long id with a 'y' added, so it matches no object and the load fails
    // with a very long value to report.
    Load(R"({"objects": [{"id": ")" + id + R"(", "parent": "#)" + id + R"(y"}]})");
    // Leaves the test at once. It is not an exception, so the handler below does not catch it.
    FAIL();
  } catch (const LoadError& e) {
    EXPECT_LT(std::string_view(e.what()).size(), 1000u);
    // The shortened value ends by telling that more bytes were left out, so it cannot be taken for
    // the full one.
    EXPECT_THAT(e.what(), HasSubstr("more bytes)"));
  }
}

TEST_F(SceneFixture, AnEmptyReferenceFieldIsReportedOnceNamingComponentObjectAndField) {
  // "_Other" is not in the document, so the reference stays empty. That alone is no error and the
  // load succeeds.
  auto roots = Load(R"({"objects": [{"id": "a", "name": "Alpha", "components": [{"type": "Probe"}]}]})");
  // From here on Update dereferences the empty _Other in each frame.
  roots[0]->GetComponent<Probe>()->useOther = true;
  // Five frames use the empty reference five times, yet exactly one error may be logged; otherwise
  // a single unset field would flood the log at frame rate.
  for (int i = 0; i < 5; ++i) world.Frame();
  EXPECT_THAT(log.Texts(LogLevel::Error),
              ElementsAre("MissingReference in Probe on 'Alpha': the field '_Other' was never set but is being used"));
}

// Makes two copies of one template under the same parent and checks that placement, references and
// creation belong to each copy, while the template itself is shared.
TEST_F(SceneFixture, TemplateIsMadeUnderItsParentKeepingItsLocalPlacement) {
  // "#label" is an id inside the template, so it has to be resolved anew for each copy made.
  Write("templates/card.json", R"({"objects": [
    {"id": "card", "transform": {"position": [0, 1, 0]}, "components": [{"type": "Probe", "fields": {"_Other": "#label"}}]},
    {"id": "label", "parent": "#card"}]})");
  GameObject* panel = world.CreateObject("panel");
  // Moves the parent away from the origin, so that local and world positions differ and keeping
  // the wrong one would show.
  panel->GetTransform().SetLocalPosition({10, 0, 0});
  const Template* card = assets.Get<Template>("card");
  GameObject* made = Instantiate(card, panel, assets, registry);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Parent(), panel);
  EXPECT_EQ(made->GetTransform().LocalPosition(), Vec3(0, 1, 0));
  // The parent's (10, 0, 0) plus the template's own (0, 1, 0).
  EXPECT_EQ(made->GetTransform().Position(), Vec3(10, 1, 0));
  auto* probe = made->GetComponent<Probe>();
  // No frame has run since Instantiate, so OnCreate was called inside it and the caller can use
  // the component straight away.
  EXPECT_TRUE(probe->created);  // creation at once
  // Points at this copy's own label, not at one held by the template.
  EXPECT_EQ(probe->_Other.GetOrNull(), made->Child(0));
  GameObject* second = Instantiate(card, panel, assets, registry);
  EXPECT_NE(second, made);
  EXPECT_EQ(panel->ChildCount(), 2u);
  // The same pointer as before: the store keeps the template, so card stays valid after copies
  // have been made from it.
  EXPECT_EQ(assets.Get<Template>("card"), card);  // loaded once
}

}  // namespace
}  // namespace engine::test
