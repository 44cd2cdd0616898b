"""Level 5's object: four solar panels to buy and install."""
from gameplay.levels.buying import buy_level


def objects():
    return buy_level(5, "SolarPanel", "_SolarPanelPosTrigger", time=600, exp=300)
