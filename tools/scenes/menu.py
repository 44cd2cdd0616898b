"""The menu scene (build index 1)."""


def scene():
    return {"objects": [{"id": "menu", "name": "Menu"}]}
