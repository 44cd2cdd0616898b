"""The garden across the river: its entrance, patches with their status icons and flower positions."""


def objects():
    return []
