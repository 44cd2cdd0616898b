"""The game's conversations, written as dialogue assets: content/dialogues/<name>.en.json and its
Bengali twin <name>.bn.json, each {"dialogues": [{"Name": speaker, "pSentences": [sentences]}]}.

A conversation is added to CONVERSATIONS under its asset name (a scene names it as
"dialogue:<name>.en" or ".bn"), with its blocks in both languages; a block is (speaker, [sentences]),
and a block may have no sentences. Every conversation needs at least one block in each language."""
import json

CONVERSATIONS = {
    # "level4-neighbor": {"en": [("Neighbour", ["..."])], "bn": [("প্রতিবেশী", ["..."])]},
}
LANGUAGES = ("en", "bn")


def document(blocks):
    """The file's bytes: one block a line, Bengali kept as written."""
    lines = [json.dumps({"Name": name, "pSentences": list(sentences)}, ensure_ascii=False) for name, sentences in blocks]
    return ('{"dialogues": [\n  ' + ",\n  ".join(lines) + "\n]}\n").encode("utf-8")


def check(name, languages):
    for language in LANGUAGES:
        blocks = languages.get(language)
        if not blocks:
            raise ValueError("dialogue %s: no %s blocks (each language needs at least one)" % (name, language))
        for speaker, sentences in blocks:
            if not isinstance(speaker, str) or not all(isinstance(s, str) for s in sentences):
                raise ValueError("dialogue %s.%s: a speaker and its sentences are texts" % (name, language))
    if set(languages) - set(LANGUAGES):
        raise ValueError("dialogue %s: languages are %s" % (name, " and ".join(LANGUAGES)))


def files(conversations=None):
    """content-relative path -> bytes."""
    out = {}
    for name, languages in sorted((CONVERSATIONS if conversations is None else conversations).items()):
        check(name, languages)
        for language in LANGUAGES:
            out["dialogues/%s.%s.json" % (name, language)] = document(languages[language])
    return out
