"""Level 5's object and what lives only while level 5 runs."""
from scenekit import obj


def objects():
    return [obj("level5", name="Level5", active=False)]
