"""Level 2's object and what lives only while level 2 runs."""
from scenekit import obj


def objects():
    return [obj("level2", name="Level2", active=False)]
