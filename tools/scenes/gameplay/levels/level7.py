"""Level 7's object and what lives only while level 7 runs."""
from scenekit import obj


def objects():
    return [obj("level7", name="Level7", active=False)]
