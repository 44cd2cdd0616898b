"""The gameplay scene's heads-up display: the minimap and the inventory column."""
import layout
from scenekit import image, obj, ui
from templates import slug


def objects():
    inventory_fields = {kind_field: "template:inventory-" + slug(kind) for kind, kind_field in [
        ("Bucket", "_BucketPrefab"), ("Water", "_WaterPrefab"), ("SolarPanel", "_SolarPanelPrefab"),
        ("WindTurbine", "_WindTurbinePrefab"), ("Flower", "_FlowerPrefab"), ("Seed", "_SeedPrefab"),
        ("WaterCollector", "_WaterCollectorPrefab")]}
    inventory_fields["_Content"] = "#inventory-content"
    return [
        obj("minimap-camera", pos=layout.MAP_CENTRE, rot=(90, 0, 0), name="Minimap Camera",
            extra=[{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": layout.MAP_HALF_SIZE}},
                   {"type": "MiniMapManager"}]),
        obj("inventory", name="InventoryManager", extra=[{"type": "InventoryManager", "fields": inventory_fields}]),
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
        ui("minimap-frame", "canvas", [1, 1], [1, 1], [1, 1], [-24, -24], [200, 200], [image("#1a2230d0")],
           name="MiniMap"),
        ui("minimap", "minimap-frame", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8],
           [{"type": "CameraView", "fields": {"camera": "#minimap-camera/Camera"}}], name="MiniMapView"),
        # A column down the left edge that fills as kinds arrive; empty, it shows nothing.
        ui("inventory-panel", "canvas", [0, 1], [0, 1], [0, 1], [24, -24], [210, 420], [], name="Inventory"),
        ui("inventory-content", "inventory-panel", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
           [{"type": "LayoutGroup", "fields": {"direction": "Vertical", "spacing": 6, "padding": [0, 0]}}],
           name="Content"),
    ]
