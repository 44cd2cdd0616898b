"""Level 4's object and what lives only while level 4 runs."""
from scenekit import obj


def objects():
    return [obj("level4", name="Level4", active=False)]
