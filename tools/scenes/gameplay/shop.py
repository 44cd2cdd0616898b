"""The shop panel with its entries."""
from gameplay.hud import CLICK, TOP_BAR_ANCHOR, TOP_BAR_X
from scenekit import caption, image, labelled_button, text, ui

# Kind, price, and the name a child reads in each language. Four collectors cost what level 6
# grants at its start (6000).
ENTRIES = [("SolarPanel", 1000, ("Solar panel", "সৌর প্যানেল")),
           ("WaterCollector", 1500, ("Rain water collector", "বৃষ্টির জল সংগ্রাহক")),
           ("WindTurbine", 1200, ("Wind turbine", "বায়ু টারবাইন"))]


def objects():
    objs = [{"id": "shop-canvas", "name": "ShopCanvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 8}}]}]
    # The shop's button sits in the game UI's top bar, hidden with it while a dialogue plays.
    objs += labelled_button("open-shop", "game-ui", (TOP_BAR_X["shop"], -50), (160, 52), ("Shop", "দোকান"),
                            [("#shop/ActiveSwitch", "Show"), CLICK], color="#8a5a2b", anchor=TOP_BAR_ANCHOR, size_text=24,
                            name="ShopButton")
    objs += [ui("shop", "shop-canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
                [image("#000000a0"), {"type": "ActiveSwitch"}, {"type": "PointerPanel"}], name="Shop", active=False),
             ui("shop-box", "shop", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [640, 480], [image("#2a1d10f0")],
                name="ShopBox"),
             ui("shop-title", "shop-box", [0.5, 1], [0.5, 1], [0.5, 1], [0, -16], [400, 56],
                caption("Shop", "দোকান", 40), name="ShopTitle"),
             ui("shop-currency", "shop-box", [1, 1], [1, 1], [1, 1], [-24, -24], [180, 44],
                [text("", 28, "#f2c14e", align="Right")], name="ShopCurrencyText")]
    for i, (kind, price, words) in enumerate(ENTRIES):
        entry = "shop-" + kind.lower()
        y = 110 - 100 * i
        objs += [ui(entry, "shop-box", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [580, 84], [
                     image("#00000060"), {"type": "ShopItem", "fields": {
                         "_ItemName": kind, "_Price": price, "_PriceText": "#%s-price/Text" % entry}}],
                    name=kind + "Entry"),
                 ui(entry + "-name", entry, [0, 0], [0.5, 1], [0, 0.5], [20, 0], [-20, 0],
                    caption(*words, size=28, align="Left"), name=kind + "Name"),
                 ui(entry + "-price", entry, [0.5, 0], [0.75, 1], [0.5, 0.5], [0, 0], [0, 0],
                    [text("", 28, "#f2c14e", align="Center")], name=kind + "Price")]
        objs += labelled_button(entry + "-buy", entry, (-80, 0), (130, 56), ("Buy", "কিনুন"),
                                [("#%s/ShopItem" % entry, "BuyItem"), CLICK], anchor=(1, 0.5), size_text=24,
                                name=kind + "BuyButton")
    objs += labelled_button("close-shop", "shop-box", (0, 40), (200, 52), ("Close", "বন্ধ করুন"),
                            [("#shop/ActiveSwitch", "Hide"), CLICK], anchor=(0.5, 0), size_text=24,
                            name="CloseShopButton")
    return objs
