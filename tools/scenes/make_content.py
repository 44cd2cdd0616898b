#!/usr/bin/env python3
"""Writes the game's generated content: the scenes by build index, the templates, the sprites and the
dialogues, after loading every scene and template it made through the game's own loader (the
check_scenes tool that the build makes), so a file the game would refuse is never written.

Run from anywhere: python3 tools/scenes/make_content.py [--checker CHECK_SCENES] [content-dir]. The
checker defaults to the release build's (./monsoon build makes it). The files are committed; a
test runs this into a temporary folder and compares.
"""

import os
import subprocess
import sys
import tempfile

import dialogues
import gameplay
import menu
import startup
import sprites
import templates
from scenekit import dumps

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
CONTENT = os.path.join(ROOT, "content")
DEFAULT_CHECKER = os.path.join(ROOT, "build", "release", "tools", "scenecheck", "check_scenes")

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


def write(files, target):
    for relative, doc in sorted(files.items()):
        path = os.path.join(target, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = doc if isinstance(doc, bytes) else dumps(doc).encode("utf-8")
        with open(path, "wb") as f:
            f.write(data)


def check(files, checker):
    """The loader's message for each written file it refuses, read in a content folder made of
    the files and the content that is not generated (sounds)."""
    if not os.path.isfile(checker):
        return ["no scene checker at %s: run ./monsoon build first, or pass --checker" % checker]
    with tempfile.TemporaryDirectory() as stage:
        write(files, stage)
        for folder in sorted(os.listdir(CONTENT)):
            if folder not in GENERATED_FOLDERS and os.path.isdir(os.path.join(CONTENT, folder)):
                os.symlink(os.path.abspath(os.path.join(CONTENT, folder)), os.path.join(stage, folder))
        run = subprocess.run([checker, stage], capture_output=True, text=True)
    errors = run.stdout.splitlines()
    if run.returncode != 0 and not errors:
        errors = ["%s failed (%d): %s" % (checker, run.returncode, run.stderr.strip())]
    return errors


def main(argv):
    checker = DEFAULT_CHECKER
    if len(argv) >= 2 and argv[0] == "--checker":
        checker, argv = argv[1], argv[2:]
    target = argv[0] if argv else CONTENT
    files = outputs()
    errors = check(files, checker)
    for e in errors:
        print("content: " + e, file=sys.stderr)
    if errors:
        sys.exit(1)
    write(files, target)


if __name__ == "__main__":
    main(sys.argv[1:])
