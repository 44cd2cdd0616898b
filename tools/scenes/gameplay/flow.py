"""The scene's flow: the game state manager and the objects it drives (boat, spawn points, boat and
intro timelines), and the overlays drawn above the HUD (currency, leaderboard, intro, crossing,
loading panel)."""
import layout
from gameplay import installations, levels
from gameplay.hud import CLICK, TOP_BAR_ANCHOR, TOP_BAR_X
from scenekit import box_collider, caption, image, labelled_button, map_icon, obj, text, ui

GM = "#game-manager/GameManager"
LEADERBOARD_ROWS = 10

# The intro ends before the level's object is activated (2 s after start), so the level's opening
# dialogue never finds the intro still holding the view or about to hand the controls back.
INTRO_SECONDS = 1.8
# The boat timeline shows the crossing while the trip keeps the controls off (3 s).
CROSSING_SECONDS = 3.0
BOAT_YAW = 80
# Across the river, 4 m either way of the boat: past the bank the boat lies at, short of the landing.
BOAT_SPOT_SIZE = (3, 2, 8)


def managers():
    fields = {
        "_Levels": ["#" + id for id in levels.LEVEL_IDS],
        "_PlayerFollowCamera": "#rig", "_PlayerController": "#player/CharacterControllerCustom",
        "_Boat": "#boat", "_BeginAdventureText": "#intro-text", "_IntroCinematic": "#intro",
        "_GardenPlayerSpawnPos": "#garden-spawn", "_BoatSpawnPos": "#boat-spawn", "_Leaderboard": "#leaderboard",
        "_LoadingScreen": "#loading", "_LoadingBar": "#loading-bar/Image", "_GoInBoatTimeline": "#boat-timeline",
        "_SolarPanels": ["#" + id for id in installations.SOLAR_PANEL_IDS],
        "_WindTurbines": ["#" + id for id in installations.WIND_TURBINE_IDS],
        "_WaterCollectors": ["#" + id for id in installations.WATER_COLLECTOR_IDS],
        "_ShopCurrencyText": "#shop-currency/Text", "_GameplayCurrencyText": "#hud-currency/Text"}
    return ([obj("game-manager", name="GameManager", extra=[{"type": "GameManager", "fields": fields}]),
             obj("boat", "boat", pos=layout.BOAT_VILLAGE, rot=(0, BOAT_YAW, 0), name="Boat")] + boat_spot() +
            [obj("garden-spawn", pos=layout.GARDEN_LANDING, name="GardenPlayerSpawnPos"),
             obj("boat-spawn", pos=layout.BOAT_GARDEN, name="BoatSpawnPos")])


def boat_spot():
    """The spot rides on the boat, so it is where the boat is, and reaches onto the bank the boat lies
    at, either side (turned back square to the river). Its icon shows the boat on the minimap."""
    return [obj("boat-spot", parent="boat", rot=(0, -BOAT_YAW, 0), name="BoatSpot", extra=[
                box_collider(BOAT_SPOT_SIZE, (0, 1, 0), trigger=True), {"type": "BoatTrigger"}])
            ] + map_icon("boat-icon", "boat", "BoatIcon")


def intro():
    """A camera sweep from high over the village down to the player, with the opening text; its
    end hands the view back (InitalDialogueEnded) and ends the cinematic (ReachedDestination).
    The screen shows the latest active camera in scene order: this one, while it is active."""
    x, _, z = layout.PLAYER_START
    return [
        {"id": "intro", "name": "IntroCinematic", "active": False, "components": [
            {"type": "TimelineDirector", "fields": {
                "duration": INTRO_SECONDS,
                "moves": [{"target": "#intro-camera", "keys": [
                    {"time": 0, "position": [x, 30, z - 30], "rotation": [40, 0, 0]},
                    {"time": INTRO_SECONDS, "position": [x + 0.6, 3.4, z - 6.5], "rotation": [12, 0, 0]}]}],
                "signals": [{"time": INTRO_SECONDS, "call": [{"target": GM, "call": "InitalDialogueEnded"},
                                                             {"target": GM, "call": "ReachedDestination"}]}]}},
            {"type": "Canvas", "fields": {"sortingOrder": 5}}, {"type": "PointerPanel"}, {"type": "ScreenOwner"}]},
        obj("intro-camera", parent="intro", name="IntroCamera",
            extra=[{"type": "Camera", "fields": {"fieldOfView": 60}}]),
        ui("intro-text", "intro", [0.5, 0], [0.5, 0], [0.5, 0], [0, 110], [1000, 90],
           caption("Begin your adventure", "আপনার অভিযান শুরু করুন", 52, outline=True), name="BeginAdventureText"),
    # Above the inventory's button in the same corner.
    ] + labelled_button("intro-skip", "intro", (-110, 130), (160, 56), ("Skip", "এড়িয়ে যান"),
                        [("#intro-skipper/TimelineSkipper", "SkipTimeline")], color="#000000a0", anchor=(1, 0),
                        size_text=24, name="SkipIntroButton") + [
        obj("intro-skipper", parent="intro", name="IntroSkipper",
            extra=[{"type": "TimelineSkipper", "fields": {"_PlayableDirector": "#intro/TimelineDirector"}}]),
    ]


def boat_timeline():
    """The crossing: the view dims with a caption while player and boat are already across."""
    return [
        {"id": "boat-timeline", "name": "GoInBoatTimeline", "active": False, "components": [
            {"type": "TimelineDirector", "fields": {"duration": CROSSING_SECONDS}},
            {"type": "Canvas", "fields": {"sortingOrder": 6}}]},
        ui("crossing-shade", "boat-timeline", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [image("#0b2238b0")],
           name="CrossingShade"),
        ui("crossing-text", "boat-timeline", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [900, 80],
           caption("Crossing the river...", "নদী পার হচ্ছি...", 44), name="CrossingText"),
    ]


def overlays():
    objs = [{"id": "flow-canvas", "name": "FlowCanvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}}]},
            # The top bar of the game UI: currency, leaderboard, home; hidden with it during dialogues.
            ui("currency-box", "game-ui", list(TOP_BAR_ANCHOR), list(TOP_BAR_ANCHOR), [0.5, 1], [TOP_BAR_X["currency"], -24], [200, 52], [image("#00000080")],
               name="CurrencyBox"),
            ui("coin", "currency-box", [0, 0.5], [0, 0.5], [0.5, 0.5], [28, 0], [30, 30],
               [image("#f2c14e", sprite="circle")], name="Coin"),
            ui("hud-currency", "currency-box", [0, 0], [1, 1], [0, 0.5], [52, 0], [-64, 0],
               [text("", 28, align="Right")], name="GameplayCurrencyText")]
    # The leaderboard and its rows are English only.
    objs += labelled_button("open-leaderboard", "game-ui", (TOP_BAR_X["leaderboard"], -50), (160, 52), "Leaderboard",
                            [("#leaderboard/ActiveSwitch", "Show"), CLICK], color="#3b5f8f", anchor=TOP_BAR_ANCHOR,
                            size_text=22, name="LeaderboardButton")
    objs += labelled_button("home", "game-ui", (TOP_BAR_X["home"], -50), (120, 52), ("Home", "হোম"),
                            [(GM, "GoToHome"), CLICK], color="#5a4a6a", anchor=TOP_BAR_ANCHOR, size_text=22, name="HomeButton")
    return objs + leaderboard() + intro() + boat_timeline() + loading()


def leaderboard():
    """Opaque, and under the top bar: the banner and the bar's buttons stay out of its rows."""
    rows = ["#board-row%d/LeaderboardEntry" % i for i in range(LEADERBOARD_ROWS)]
    objs = [ui("leaderboard", "flow-canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [
                image("#000000a0"), {"type": "ActiveSwitch"}, {"type": "PointerPanel"},
                {"type": "Leaderboard", "fields": {"_Entries": rows}}],
               name="Leaderboard", active=False),
            ui("board-box", "leaderboard", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -36], [560, 560], [image("#0c1a12")],
               name="LeaderboardBox"),
            ui("board-title", "board-box", [0.5, 1], [0.5, 1], [0.5, 1], [0, -16], [500, 56],
               [text("Leaderboard", 40, align="Center")], name="LeaderboardTitle")]
    for i in range(LEADERBOARD_ROWS):
        row = "board-row%d" % i
        objs += [ui(row, "board-box", [0.5, 1], [0.5, 1], [0.5, 1], [0, -80 - 38 * i], [500, 36],
                    [{"type": "LeaderboardEntry", "fields": {"UserName": "#%s-name/Text" % row,
                                                             "Score": "#%s-score/Text" % row}}], name="Row%d" % i),
                 ui(row + "-name", row, [0, 0], [0.7, 1], [0, 0.5], [0, 0], [0, 0], [text("", 26)],
                    name="Row%dName" % i),
                 ui(row + "-score", row, [0.7, 0], [1, 1], [1, 0.5], [0, 0], [0, 0], [text("", 26, align="Right")],
                    name="Row%dScore" % i)]
    objs += labelled_button("close-leaderboard", "board-box", (0, 40), (200, 52), "Close",
                            [("#leaderboard/ActiveSwitch", "Hide"), CLICK], anchor=(0.5, 0), size_text=24,
                            name="CloseLeaderboardButton")
    return objs


def loading():
    return [ui("loading", "flow-canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [
                image("#0c1a12"), {"type": "LoadingScreen", "fields": {"_LoadingBar": "#loading-bar/Image"}},
                {"type": "ScreenOwner"}],
               name="LoadingScreen", active=False),
            ui("loading-text", "loading", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 40], [640, 44],
               caption("Loading...", "লোড হচ্ছে...", 30), name="LoadingText"),
            ui("loading-frame", "loading", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -20], [640, 28], [image("#000000")],
               name="LoadingFrame"),
            ui("loading-bar", "loading-frame", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-6, -6],
               [image("#f2c14e", fill=0)], name="LoadingBar")]
