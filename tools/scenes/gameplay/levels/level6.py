"""Level 6's object and what lives only while level 6 runs."""
from scenekit import obj


def objects():
    return [obj("level6", name="Level6", active=False)]
