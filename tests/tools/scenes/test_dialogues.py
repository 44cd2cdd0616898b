"""The dialogues module writes each conversation as English and Bengali files in the loader's format,
and refuses a conversation that lacks a language or a block. The game's own conversations and panel
texts are the ones the levels play, and fit their boxes."""
import json
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "scenes"))
import dialogues  # noqa: E402
import make_content  # noqa: E402
import texts  # noqa: E402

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




def referenced_dialogues():
    """(name, language) of every `dialogue:` reference in the generated scenes and templates."""
    found = set()

    def walk(value):
        if isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, str):
            match = re.fullmatch(r"dialogue:(.+)\.(\w+)", value)
            if match:
                found.add((match.group(1), match.group(2)))

    for doc in make_content.outputs().values():
        if isinstance(doc, dict):
            walk(doc)
    return found


# Two lines of the dialogue box at its font size.
SENTENCE_MAX = 90


class GameTextsTest(unittest.TestCase):
    def test_the_conversations_are_those_the_scenes_play_in_both_languages(self):
        referenced = referenced_dialogues()
        names = {name for name, _ in referenced}
        self.assertEqual(set(dialogues.CONVERSATIONS), names)
        self.assertEqual(referenced, {(name, language) for name in names for language in dialogues.LANGUAGES})
        self.assertEqual(len(dialogues.files()), 2 * len(names))

    def test_texts_fit_and_bengali_writes_bengali_digits(self):
        sentences = [(name + "." + language, speaker, sentence)
                     for name, languages in dialogues.CONVERSATIONS.items()
                     for language, blocks in languages.items()
                     for speaker, lines in blocks for sentence in lines]
        for where, speaker, sentence in sentences:
            with self.subTest(where, sentence=sentence):
                self.assertTrue(speaker)
                self.assertLessEqual(len(sentence), SENTENCE_MAX)
                if where.endswith(".bn"):
                    self.assertIsNone(re.search("[0-9]", sentence))
        self.assertEqual(set(texts.GARDEN_HELP), set(dialogues.LANGUAGES))
        self.assertIsNone(re.search("[0-9]", texts.GARDEN_HELP["bn"]))
        for language in dialogues.LANGUAGES:
            for prompt in {"en": ["Plant seeds", "Get flowers", "Skip"],
                           "bn": ["বীজ রোপণ করুন", "ফুল পান", "এড়িয়ে যান"]}[language]:
                self.assertIn('"%s"' % prompt, texts.GARDEN_HELP[language])


if __name__ == "__main__":
    unittest.main()
