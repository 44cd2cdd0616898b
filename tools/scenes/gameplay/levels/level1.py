"""Level 1's object and what lives only while level 1 runs."""
from scenekit import obj


def objects():
    return [obj("level1", name="Level1", active=False)]
