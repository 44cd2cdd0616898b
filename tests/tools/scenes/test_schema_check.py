"""The content generator's check catches what a scene load would refuse, before any scene loads."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "scenes"))
from schema_check import Checker, load_schema  # noqa: E402


def doc(fields, extra=()):
    """An inventory manager with the given fields, a text label and a button beside it."""
    return {"objects": [
        {"id": "inv", "components": [{"type": "InventoryManager", "fields": fields}]},
        {"id": "label", "components": [{"type": "Text"}]},
        {"id": "cam", "components": [{"type": "Camera"}]},
    ] + list(extra)}


class SchemaCheckTest(unittest.TestCase):
    def errors(self, document):
        checker = Checker(load_schema(), {"template:inventory-seed", "sprite:check"})
        checker.document("scenes/x.json", document)
        return checker.errors

    def test_a_good_document_passes(self):
        self.assertEqual(self.errors(doc({"_SeedPrefab": "template:inventory-seed", "_Content": "#label"})), [])

    def test_each_mistake_is_named(self):
        cases = [
            (doc({"_SeedPrefabs": "template:inventory-seed"}), "unknown field '_SeedPrefabs'"),
            (doc({"_SeedPrefab": "template:nothing"}), "no template named 'nothing'"),
            (doc({"_SeedPrefab": "sprite:check"}), "expected \"template:name\""),
            (doc({"_Content": "#nobody"}), "unknown object reference '#nobody'"),
            ({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]}, "component 'Nope': unknown component type"),
            ({"objects": [{"id": "a", "components": [{"type": "Text", "fields": {"alignment": "Middle"}}]}]},
             "unknown value 'Middle'"),
            ({"objects": [{"id": "a", "components": [{"type": "Text", "fields": {"fontSize": "big"}}]}]},
             "expected a number"),
            ({"objects": [{"id": "a", "components": [{"type": "CameraView", "fields": {"camera": "#a/Text"}}]},
                          ], }, "object 'a' has no component Text"),
            (doc({}, [{"id": "v", "components": [{"type": "CameraView", "fields": {"camera": "#label/Text"}}]}]),
             "Text is not a Camera"),
            (doc({}, [{"id": "b", "components": [{"type": "Button", "fields": {
                "onClick": [{"target": "#inv/InventoryManager", "call": "Fly"}]}}]}]),
             "component InventoryManager has no bindable operation Fly"),
            ({"objects": [{"id": "a", "colour": 1}]}, "unknown object key 'colour'"),
        ]
        for document, message in cases:
            with self.subTest(message=message):
                errors = self.errors(document)
                self.assertTrue(any(message in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
