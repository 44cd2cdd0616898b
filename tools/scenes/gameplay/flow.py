"""The scene's flow: the game state manager and the objects it drives (boat, spawn points, boat and
intro timelines), and the overlays drawn above the HUD (leaderboard, loading panel)."""


def managers():
    return []


def overlays():
    return []
