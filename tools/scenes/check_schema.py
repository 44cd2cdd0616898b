#!/usr/bin/env python3
"""Exits non-zero when tools/scenes/schema.json differs from what the game's registry prints now.

Usage: check_schema.py PRINT_SCHEMA [--write]  (--write refreshes the committed file)."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COMMITTED = os.path.join(HERE, "schema.json")

printed = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
if "--write" in sys.argv:
    with open(COMMITTED, "w", encoding="utf-8") as f:
        f.write(printed)
    sys.exit(0)
with open(COMMITTED, encoding="utf-8") as f:
    if f.read() != printed:
        print("stale: tools/scenes/schema.json (run tools/scenes/check_schema.py %s --write, then the generator)"
              % sys.argv[1])
        sys.exit(1)
