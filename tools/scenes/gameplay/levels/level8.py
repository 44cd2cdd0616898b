"""Level 8's object and what lives only while level 8 runs."""
from scenekit import obj


def objects():
    return [obj("level8", name="Level8", active=False)]
