#!/usr/bin/env python3
"""Exits non-zero, naming the file, when a committed generated content file differs from a fresh run.

Usage: check_content.py [CHECK_SCENES]  (the scene checker that the generator runs; see make_content.py)."""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")

with tempfile.TemporaryDirectory() as fresh:
    checker = ["--checker", sys.argv[1]] if len(sys.argv) > 1 else []
    subprocess.run([sys.executable, os.path.join(HERE, "make_content.py")] + checker + [fresh], check=True)
    stale = []
    for folder, _, files in os.walk(fresh):
        for name in files:
            made = os.path.join(folder, name)
            relative = os.path.relpath(made, fresh)
            committed = os.path.join(CONTENT, relative)
            if not os.path.exists(committed) or not filecmp.cmp(made, committed, shallow=False):
                stale.append(relative)
    # A file in a generated folder that the generator does not write was written by hand.
    sys.path.insert(0, HERE)
    from make_content import GENERATED_FOLDERS
    for folder in GENERATED_FOLDERS:
        committed = os.path.join(CONTENT, folder)
        for name in sorted(os.listdir(committed)) if os.path.isdir(committed) else []:
            if not os.path.exists(os.path.join(fresh, folder, name)):
                stale.append("%s/%s (not written by the generator: remove it)" % (folder, name))
    for relative in stale:
        print("stale: content/%s (run tools/scenes/make_content.py)" % relative)
    sys.exit(1 if stale else 0)
