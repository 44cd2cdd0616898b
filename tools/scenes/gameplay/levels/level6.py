"""Level 6's object: four rain-water collectors to buy and install."""
from gameplay.levels.buying import buy_level


def objects():
    return buy_level(6, "WaterCollector", "_WaterCollectorPosTrigger", time=600, exp=350)
