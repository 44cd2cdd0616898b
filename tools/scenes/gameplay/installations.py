"""Installed collectors, solar panels and wind turbines of the village, and the spots that install them."""


def objects():
    return []
