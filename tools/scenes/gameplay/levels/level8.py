"""Level 8's object: four wind turbines to buy and install."""
from gameplay.levels.buying import buy_level


def objects():
    return buy_level(8, "WindTurbine", "_WindTurbinePosTrigger", time=600, exp=500)
