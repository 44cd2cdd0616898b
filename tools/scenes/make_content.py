#!/usr/bin/env python3
"""Writes the game's generated content: the scenes by build index, the templates, the sprites and the
dialogues, after checking every scene and template against the game's schema (schema.json).

Run from anywhere: python3 tools/scenes/make_content.py [content-dir]. The files are committed;
a test runs this into a temporary folder and compares.
"""

import os
import sys

import dialogues
import gameplay
import menu
import startup
import sprites
import templates
from scenekit import dumps
from schema_check import Checker, existing_assets, load_schema

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")

# The build list: a scene's file is scenes/<index>-<name>.json.
SCENES = [(0, "startup", startup.scene), (1, "menu", menu.scene), (2, "gameplay", gameplay.scene)]
# The folders this generator owns: a file there that it does not write is a leftover.
GENERATED_FOLDERS = ["scenes", "templates", "sprites", "dialogues"]


def outputs():
    """content-relative path -> a document (scene or template) or bytes."""
    out = {}
    for index, name, build in SCENES:
        out["scenes/%d-%s.json" % (index, name)] = build()
    out.update(templates.files())
    out.update(sprites.files())
    out.update(dialogues.files())
    return out


ASSET_KINDS = {"templates": "template", "sprites": "sprite", "sounds": "clip", "dialogues": "dialogue"}


def check(files):
    written = set()
    for relative in files:
        folder, file = relative.split("/", 1)
        if folder in ASSET_KINDS:
            written.add("%s:%s" % (ASSET_KINDS[folder], os.path.splitext(file)[0].split(".json")[0]))
    assets = existing_assets(CONTENT) | written
    checker = Checker(load_schema(), assets)
    for relative, doc in sorted(files.items()):
        if isinstance(doc, dict):
            checker.document(relative, doc)
    return checker.errors


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else CONTENT
    files = outputs()
    errors = check(files)
    for e in errors:
        print("content: " + e, file=sys.stderr)
    if errors:
        sys.exit(1)
    for relative, doc in sorted(files.items()):
        path = os.path.join(target, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = doc if isinstance(doc, bytes) else dumps(doc).encode("utf-8")
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
