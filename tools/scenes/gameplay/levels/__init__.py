"""The eight level objects, inactive (the game state manager activates the one of the stored level
two seconds after start), each with what lives only while its level runs: one module a level."""
from gameplay.levels import level1, level2, level3, level4, level5, level6, level7, level8

LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8]
LEVEL_IDS = ["level%d" % n for n in range(1, 9)]


def objects():
    out = []
    for module in LEVELS:
        out += module.objects()
    return out
