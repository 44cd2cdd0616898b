"""The content generator's check loads what it writes through the game's own loader (check_scenes),
so it refuses exactly what a scene load would, naming the file, object, component and field.

Usage: test_scene_check.py CHECK_SCENES"""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "scenes"))
import make_content  # noqa: E402

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else make_content.DEFAULT_CHECKER


def doc(fields, extra=()):
    """An inventory manager with the given fields, a text label and a camera beside it."""
    return {"objects": [
        {"id": "inv", "components": [{"type": "InventoryManager", "fields": fields}]},
        {"id": "label", "components": [{"type": "Text"}]},
        {"id": "cam", "components": [{"type": "Camera"}]},
    ] + list(extra)}


def one(o):
    return {"objects": [o]}


GOOD = doc({"_SeedPrefab": "template:inventory-seed", "_Content": "#label"})
CASES = [
    (doc({"_SeedPrefabs": "template:inventory-seed"}),
     "object 'inv': component 'InventoryManager': field '_SeedPrefabs': unknown field"),
    (doc({"_SeedPrefab": "template:nothing"}), "field '_SeedPrefab': templates/nothing.json: cannot read"),
    (doc({"_SeedPrefab": "sprite:check"}), "field '_SeedPrefab': expected an asset reference \"template:name\", got \"sprite:check\""),
    (doc({"_Content": "#nobody"}), "field '_Content': unknown object reference \"#nobody\""),
    (one({"id": "a", "components": [{"type": "Nope"}]}), "object 'a': component 'Nope': unknown component type"),
    (one({"id": "a", "components": [{"type": "Text", "fields": {"alignment": "Middle"}}]}),
     "field 'alignment': unknown value \"Middle\""),
    (one({"id": "a", "components": [{"type": "Text", "fields": {"fontSize": "big"}}]}),
     "field 'fontSize': expected a number"),
    (one({"id": "a", "components": [{"type": "CameraView", "fields": {"camera": "#a/Text"}}]}),
     "field 'camera': object of \"#a/Text\" has no component Text"),
    (doc({}, [{"id": "v", "components": [{"type": "CameraView", "fields": {"camera": "#label/Text"}}]}]),
     "object 'v': component 'CameraView': field 'camera': \"#label/Text\" is not a component of the field's type"),
    (doc({}, [{"id": "b", "components": [{"type": "Button", "fields": {
        "onClick": [{"target": "#inv/InventoryManager", "call": "Fly"}]}}]}]),
     "field 'onClick': component InventoryManager has no bindable operation Fly"),
    (one({"id": "a", "colour": 1}), "object 'a': unknown object key 'colour'"),
    (one({"id": "a", "transform": {"positon": [0, 0, 0]}}), "object 'a': field 'transform': unknown transform key 'positon'"),
    (one({"id": "a", "layer": 99}), "object 'a': field 'layer': layer must be 0 to 31"),
    (one({"id": "a", "active": "yes"}), "object 'a': field 'active': expected true or false"),
    ({"objects": [{"id": "a"}], "extra": 1}, "scenes/case-14.json: unknown top-level key 'extra'"),
    ({"objects": [{"id": "a", "parent": "#b"}, {"id": "b", "parent": "#a"}]}, "field 'parent': parent makes a cycle"),
]


class SceneCheckTest(unittest.TestCase):
    def check(self, scenes):
        """The checker's lines for the given scene documents, beside the generator's templates."""
        files = {relative: content for relative, content in make_content.outputs().items()
                 if not relative.startswith("scenes/")}
        files.update(scenes)
        return make_content.check(files, CHECKER)

    def test_the_generated_content_and_a_good_document_pass(self):
        self.assertEqual(self.check(dict(("scenes/%d-%s.json" % (i, n), build()) for i, n, build in make_content.SCENES)
                                    | {"scenes/9-good.json": GOOD}), [])

    def test_each_mistake_is_named_with_its_file_and_place(self):
        scenes = {"scenes/case-%02d.json" % i: document for i, (document, _) in enumerate(CASES)}
        lines = self.check(scenes)
        for i, (_, message) in enumerate(CASES):
            file = "scenes/case-%02d.json" % i
            with self.subTest(message=message):
                mine = [line for line in lines if line.startswith(file + ": ")]
                self.assertEqual(len(mine), 1, lines)
                self.assertIn(message, mine[0])
        self.assertEqual(len(lines), len(CASES), lines)

    def test_a_missing_checker_is_named(self):
        self.assertEqual(make_content.check({}, "/nonexistent/check_scenes"),
                         ["no scene checker at /nonexistent/check_scenes: run ./monsoon build first, or pass --checker"])


if __name__ == "__main__":
    unittest.main()
