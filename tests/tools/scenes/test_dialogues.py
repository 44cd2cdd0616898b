"""The dialogues module writes each conversation as English and Bengali files in the loader's format,
and refuses a conversation that lacks a language or a block."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "scenes"))
import dialogues  # noqa: E402

TALK = {"en": [("Neighbour", ["The rain is coming.", "Bring buckets."]), ("You", [])],
        "bn": [("প্রতিবেশী", ["বৃষ্টি আসছে।"])]}


class DialoguesTest(unittest.TestCase):
    def test_each_language_gets_its_file_in_the_loaders_format(self):
        files = dialogues.files({"talk": TALK})
        self.assertEqual(sorted(files), ["dialogues/talk.bn.json", "dialogues/talk.en.json"])
        self.assertEqual(json.loads(files["dialogues/talk.en.json"]), {"dialogues": [
            {"Name": "Neighbour", "pSentences": ["The rain is coming.", "Bring buckets."]},
            {"Name": "You", "pSentences": []}]})
        self.assertIn("বৃষ্টি আসছে।".encode("utf-8"), files["dialogues/talk.bn.json"])

    def test_a_missing_language_or_block_is_refused(self):
        cases = [
            ({"en": TALK["en"]}, "no bn blocks"),
            ({"en": [], "bn": TALK["bn"]}, "no en blocks"),
            ({"en": TALK["en"], "bn": TALK["bn"], "fr": TALK["en"]}, "languages are en and bn"),
            ({"en": [("Neighbour", ["Hi", 3])], "bn": TALK["bn"]}, "are texts"),
        ]
        for languages, message in cases:
            with self.subTest(message):
                with self.assertRaisesRegex(ValueError, message):
                    dialogues.files({"talk": languages})


if __name__ == "__main__":
    unittest.main()
