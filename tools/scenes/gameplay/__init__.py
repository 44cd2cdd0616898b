"""The gameplay scene (build index 2), one module per concern, in scene order: the order decides
who starts first (the game state manager's object comes first) and what draws on top (later
widgets cover earlier ones, so the overlays come last)."""
import village
from gameplay import flow, garden, hud, installations, levels, shop


def scene():
    return {"objects": (flow.managers() + village.world_objects() + village.player_objects() + garden.objects() +
                        installations.objects() + levels.objects() + hud.objects() + shop.objects() +
                        flow.overlays())}
