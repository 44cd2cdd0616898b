"""The shop panel with its entries."""


def objects():
    return []
