"""The gameplay scene (build index 2): the village, the player, the managers and the HUD."""
import village
from gameplay import hud


def scene():
    return {"objects": village.world_objects() + village.player_objects() + hud.objects()}
