"""The gameplay scene's heads-up display: the managers of the display, the countdown, the dialogues
and the objective line; the game UI (objective line, countdown, inventory button), the minimap,
the inventory column, the prompts, the banner, the help panel with its skip button, the black screen,
the dialogue box and the level screens.

Everything but the game UI and the minimap starts hidden; the managers show it. Widgets later in the
list draw over earlier ones, so the dialogue box and the screens come last."""
import layout
from scenekit import MAP_ICON_LAYER, button, caption, image, labelled_button, obj, text, ui
from templates import slug

UI = "#ui-manager/UIManager"
DIALOGUE = "#dialogue-manager/DialogueManager"
GM = "#game-manager/GameManager"
CLICK = (UI, "ButtonClick")
PANEL = "#1a2230d0"
PROMPT = "#f2c14ef0"
BUTTON = "#2f7d4f"
DARK = "#1a2230"
# The top bar runs right to left from the top right corner: Home, Leaderboard, the currency, Shop
# (centre x of each, from the right edge; widths 120, 160, 200, 160, 12 apart). Narrow windows (4:3)
# leave it clear of the objective at the top left; the minimap sits under it.
TOP_BAR_X = {"home": -84, "leaderboard": -236, "currency": -428, "shop": -620}
TOP_BAR_ANCHOR = (1, 1)
MINIMAP_TOP = -92


def managers():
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
        obj("ui-manager", name="UIManager", extra=[{"type": "AudioSource"}, {"type": "UIManager", "fields": {
            "_Inventory": "#inventory-panel", "_GameUI": "#game-ui", "_UIControls": "#joystick",
            "_BlackScreen": "#black-screen", "_LevelCompleteScreen": "#level-complete",
            "_LevelFailScreen": "#level-fail", "_InteactionText": "#interaction-prompt/Text",
            "_ItemInteactionText": "#item-prompt/Text", "_BlackScreenText": "#black-screen-text/Text",
            "_AdventureText": "#banner/Text", "_HelpContainer": "#help-panel", "_HelpText": "#help-text/Text",
            "_ButtonClick": "clip:click"}}]),
        obj("timer-manager", name="TimerManager", extra=[{"type": "TimerManager", "fields": {
            "_TimerText": "#timer-text/Text", "_TimerContainer": "#timer-panel"}}]),
        obj("dialogue-manager", name="DialogueManager", extra=[{"type": "DialogueManager", "fields": {
            "_DialogueBox": "#dialogue-box", "_Text": "#sentence/Text", "_Speaker": "#speaker/Text"}}]),
        obj("objective-manager", name="ObjectiveManager", extra=[{"type": "ObjectiveManager", "fields": {
            "_ObjectiveText": "#objective-text/Text"}}]),
    ]


def game_ui():
    """Hidden while a dialogue plays. The currency label, shop and leaderboard buttons are the flow's
    and the shop's, along the top centre; the objective line and the countdown sit top left."""
    return [
        ui("game-ui", "canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [], name="GameUI"),
        # Two lines for the longer goals, clear of the shop button.
        ui("objective-panel", "game-ui", [0, 1], [0, 1], [0, 1], [24, -24], [330, 72],
           [image(PANEL, sprite="panel")], name="ObjectivePanel"),
        ui("objective-text", "objective-panel", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-28, -8],
           [text("", 22)], name="ObjectiveText"),
        ui("timer-panel", "game-ui", [0, 1], [0, 1], [0, 1], [24, -104], [150, 48],
           [image(PANEL, sprite="panel")], name="TimerPanel", active=False),
        ui("timer-text", "timer-panel", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
           [text("00:00", 30, align="Center")], name="TimerText"),
    ] + labelled_button("inventory-button", "game-ui", (-119, 52), (190, 56), ("Inventory", "ইনভেন্টরি"),
                        [(UI, "OpenInventory"), CLICK], color=BUTTON, anchor=(1, 0), size_text=24,
                        name="InventoryButton")


def minimap():
    """Outside the game UI: hiding its view would hand the screen to the minimap's camera."""
    return [
        ui("minimap-frame", "canvas", [1, 1], [1, 1], [1, 1], [-24, MINIMAP_TOP], [200, 200], [image("#1a2230d0")],
           name="MiniMap"),
        ui("minimap", "minimap-frame", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8],
           [{"type": "CameraView", "fields": {"camera": "#minimap-camera/Camera", "ownLayer": MAP_ICON_LAYER}}],
           name="MiniMapView"),
    ]


def inventory():
    """A column down the left edge that fills as kinds arrive; the inventory button shows and hides it."""
    return [
        ui("inventory-panel", "canvas", [0, 1], [0, 1], [0, 1], [24, -164], [210, 420], [], name="Inventory",
           active=False),
        ui("inventory-content", "inventory-panel", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
           [{"type": "LayoutGroup", "fields": {"direction": "Vertical", "spacing": 6, "padding": [0, 0]}}],
           name="Content"),
    ]


def prompt(id, pos, operation, name):
    """A tappable label: a tap, a click or the confirm key (E, Enter) takes what it offers. It grows
    upwards with its text: the collector's lessons run to several lines."""
    return ui(id, "canvas", [0.5, 0], [0.5, 0], [0.5, 0], pos, [460, 64],
              [image(PROMPT, sprite="panel"), text("", 28, color=DARK, align="Center", grow=True),
               button([(UI, operation), (UI, "ButtonClick")], key_target=True)], name=name, active=False)


def prompts_and_banner():
    return [
        prompt("interaction-prompt", [0, 150], "InteractionTextClicked", "InteractionPrompt"),
        prompt("item-prompt", [0, 226], "ObtainItem", "ItemPrompt"),
        ui("banner", "canvas", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 170], [1000, 90],
           [text("", 48, align="Center", outline=True)], name="Banner", active=False),
    ]


def help_panel():
    """The skip button takes the panel away as it runs the skip action, so one showing skips once."""
    return [
        ui("help-panel", "canvas", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 20], [780, 320],
           [image(PANEL), {"type": "PointerPanel"}], name="HelpPanel", active=False),
        ui("help-text", "help-panel", [0, 0], [1, 1], [0.5, 0.5], [0, 30], [-48, -110],
           [text("", 26, align="Center")], name="HelpText", active=False),
    ] + labelled_button("skip-button", "help-panel", (-105, 48), (170, 56), ("Skip", "এড়িয়ে যান"),
                        [(UI, "SkipHelp"), (UI, "DisableHelpText"), CLICK], color=BUTTON, anchor=(1, 0),
                        size_text=24, name="SkipButton")


def black_screen():
    return [
        ui("black-screen", "canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [image("#000000")],
           name="BlackScreen", active=False),
        ui("black-screen-text", "black-screen", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-80, 0],
           [text("", 40, align="Center")], name="BlackScreenText"),
    ]


def dialogue_box():
    """The speaker above the sentence; the continue button (or E) shows the next sentence."""
    return [
        ui("dialogue-box", "canvas", [0, 0], [1, 0], [0.5, 0], [0, 24], [-320, 220],
           [image("#1a2230e8"), {"type": "PointerPanel"}], name="DialogueBox", active=False),
        ui("speaker", "dialogue-box", [0, 1], [1, 1], [0.5, 1], [0, -14], [-48, 40],
           [text("", 28, color="#f2c14e")], name="Speaker"),
        ui("sentence", "dialogue-box", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, -120],
           [text("", 26, valign="Top")], name="Sentence"),
    ] + labelled_button("continue-button", "dialogue-box", (-120, 42), (200, 52), ("Continue", "চালিয়ে যান"),
                        [(DIALOGUE, "ContinueDialogue"), CLICK], color=BUTTON, anchor=(1, 0), size_text=24,
                        name="ContinueButton", key_target=True)


def screen(id, name, english, bangla, buttons):
    """A level screen over a dimmed view; buttons are (id, name, english, bangla, bindings)."""
    objects = [
        ui(id, "canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [image("#000000a0"), {"type": "PointerPanel"},
                                                                      {"type": "ScreenOwner"}],
           name=name, active=False),
        ui(id + "-card", id, [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [560, 300],
           [image(PANEL)], name=name + "Card"),
        ui(id + "-title", id + "-card", [0.5, 1], [0.5, 1], [0.5, 1], [0, -36], [500, 80],
           caption(english, bangla, 40), name=name + "Title"),
    ]
    width = 200
    for i, (button_id, button_name, en, bn, bindings) in enumerate(buttons):
        x = (i - (len(buttons) - 1) / 2) * (width + 30)
        objects += labelled_button(button_id, id + "-card", (x, 70), (width, 60), (en, bn), list(bindings) + [CLICK],
                                   color=BUTTON, anchor=(0.5, 0), size_text=26, name=button_name)
    return objects


def screens():
    return (screen("level-complete", "LevelComplete", "Level complete", "স্তর সম্পূর্ণ",
                   [("next-button", "NextButton", "Next", "পরবর্তী", [(GM, "NextLevel")])]) +
            screen("level-fail", "LevelFail", "Time is up", "সময় শেষ",
                   [("replay-button", "ReplayButton", "Replay", "আবার খেলুন", [(GM, "ReplayLevel")]),
                    ("home-button", "HomeButton", "Home", "হোম", [(GM, "GoToHome")])]))


def objects():
    return (managers() + [{"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]}] + game_ui() +
            minimap() + inventory() + prompts_and_banner() + help_panel() + black_screen() + dialogue_box() + screens())
