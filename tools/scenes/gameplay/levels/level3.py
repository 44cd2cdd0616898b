"""Level 3's object and what lives only while level 3 runs."""
from scenekit import obj


def objects():
    return [obj("level3", name="Level3", active=False)]
