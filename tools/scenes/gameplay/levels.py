"""The eight level objects and what lives only while their level runs."""
from scenekit import obj

# Inactive: the game state manager activates the one of the stored level two seconds after start.
LEVEL_IDS = ["level%d" % n for n in range(1, 9)]


def objects():
    return [obj(id, name="Level%d" % (i + 1), active=False) for i, id in enumerate(LEVEL_IDS)]
