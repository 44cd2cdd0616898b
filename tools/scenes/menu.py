"""The menu scene (build index 1): splash, home, sign-in, registration, settings and the loading
panel of the gameplay scene, with the menu's manager, the settings and the account component.

Panels draw in list order, so the splash covers the home panel and the loading panel covers all.
Sign-in and registration are English only; every other caption follows the stored language."""
from scenekit import caption, image, labelled_button, text, ui

MENU = "#menu/MainMenuManager"
SETTINGS = "#settings/Settings"
AUTH = "#auth/AuthenticationManager"
BACKGROUND = "#1d3b2a"
# Opaque: a panel over the menu hides what is under it, the title among them.
PANEL = "#0c1a12"
TITLE = ("Monsoon Village", "বর্ষার গ্রাম")


def show(panel):
    return ("#%s/ActiveSwitch" % panel, "Show")


def hide(panel):
    return ("#%s/ActiveSwitch" % panel, "Hide")


def panel(id, name, colour, active=False):
    return ui(id, "canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [image(colour), {"type": "ActiveSwitch"}],
              name=name, active=active)


def label(id, parent, pos, size, words, size_text=28, colour="#ffffff", **kw):
    comps = caption(*words, size=size_text, color=colour) if isinstance(words, tuple) else \
        [text(words, size_text, colour, align="Center")]
    return ui(id, parent, [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], list(pos), list(size), comps, **kw)


def field(id, parent, y, placeholder, content="Standard"):
    return ui(id, parent, [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [480, 56],
              [image("#f4f1e8"), {"type": "InputField", "fields": {"placeholder": placeholder, "content": content}}],
              name=placeholder.replace(" ", "") + "Field")


def home():
    objs = [panel("home", "Home", BACKGROUND),
            label("home-title", "home", (0, 230), (900, 100), TITLE, 64, name="HomeTitle")]
    objs += labelled_button("play", "home", (0, 80), (320, 90), ("Play", "খেলুন"),
                            [(MENU, "PlayButtonClick"), show("loading"), (MENU, "LoadGameplay")], size_text=40,
                            name="PlayButton")
    objs += labelled_button("open-settings", "home", (0, -30), (320, 64), ("Settings", "সেটিংস"), [show("settings-panel")],
                            name="SettingsButton")
    objs += labelled_button("open-login", "home", (0, -110), (320, 64), ("Sign in", "সাইন ইন"),
                            [show("login"), hide("home")], name="SignInButton")
    objs += labelled_button("sound", "home", (0, -190), (320, 64), ("Sound", "শব্দ"), [(MENU, "SoundClick")],
                            name="SoundButton")
    # Each language's button is written in its own language.
    objs += [ui("english-box", "home", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-190, -280], [40, 40], [image("#ffffff")],
                name="EnglishCheckBox"),
             ui("bangla-box", "home", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [50, -280], [40, 40], [image("#ffffff")],
                name="BanglaCheckBox")]
    objs += labelled_button("english", "home", (-100, -280), (130, 52), "English", [(MENU, "EnglishLanguageClicked")],
                            name="EnglishButton")
    objs += labelled_button("bangla", "home", (140, -280), (130, 52), "বাংলা", [(MENU, "BanglaLanguageClicked")],
                            name="BanglaButton")
    objs += [ui("currency-box", "home", [1, 1], [1, 1], [1, 1], [-24, -24], [220, 56], [image("#00000080")],
                name="CurrencyBox"),
             ui("coin", "currency-box", [0, 0.5], [0, 0.5], [0.5, 0.5], [30, 0], [32, 32],
                [image("#f2c14e", sprite="circle")], name="Coin"),
             ui("currency", "currency-box", [0, 0], [1, 1], [0, 0.5], [56, 0], [-68, 0],
                [text("", 30, align="Right")], name="CurrencyText")]
    return objs


def login():
    objs = [panel("login", "Login", PANEL),
            label("login-title", "login", (0, 260), (600, 60), "Sign in", 40),
            field("email", "login", 180, "Email", "Email"),
            field("password", "login", 110, "Password", "Password"),
            label("login-warning", "login", (0, 55), (640, 36), "", 24, "#ff8a80", name="LoginWarning"),
            label("login-confirm", "login", (0, 20), (640, 36), "", 24, "#a5f2a0", name="LoginConfirm")]
    objs += labelled_button("login-button", "login", (0, -40), (320, 60), "Login", [(AUTH, "LoginButton")],
                            name="LoginButton")
    objs += labelled_button("google", "login", (0, -110), (320, 56), "Sign in with Google",
                            [(AUTH, "SignInWithGoogle")], color="#3b5f8f", size_text=24, name="GoogleButton")
    objs += labelled_button("create-account", "login", (0, -175), (320, 52), "Create account",
                            [show("register"), hide("login")], color="#56606b", size_text=24,
                            name="CreateAccountButton")
    objs += labelled_button("guest", "login", (0, -240), (320, 52), "Play as guest",
                            [(MENU, "GuestMode"), (MENU, "GoToHome")], color="#56606b", size_text=24,
                            name="GuestButton")
    objs += labelled_button("login-back", "login", (90, -40), (140, 52), "Back", [(MENU, "GoToHome")],
                            color="#56606b", anchor=(0, 1), size_text=24, name="LoginBackButton")
    return objs


def register():
    objs = [panel("register", "Register", PANEL),
            label("register-title", "register", (0, 280), (600, 60), "Create account", 40),
            field("reg-name", "register", 200, "Username"),
            field("reg-email", "register", 130, "Email", "Email"),
            field("reg-password", "register", 60, "Password", "Password"),
            field("reg-verify", "register", -10, "Confirm password", "Password"),
            label("register-message", "register", (0, -65), (640, 36), "", 24, "#ff8a80", name="RegisterMessage")]
    objs += labelled_button("register-button", "register", (0, -130), (320, 60), "Register",
                            [(AUTH, "RegisterButton")], name="RegisterButton")
    objs += labelled_button("register-back", "register", (0, -200), (320, 52), "Back",
                            [hide("register"), show("login")], color="#56606b", size_text=24,
                            name="RegisterBackButton")
    # The fields' names must not clash with the sign-in panel's.
    for o, name in zip(objs[2:6], ["UsernameField", "RegisterEmailField", "RegisterPasswordField",
                                   "ConfirmPasswordField"]):
        o["name"] = name
    return objs


QUALITIES = [("Low", "নিম্ন"), ("Medium", "মাঝারি"), ("High", "উচ্চ")]


def settings():
    objs = [panel("settings-panel", "SettingsPanel", PANEL),
            label("settings-title", "settings-panel", (0, 240), (600, 60), ("Settings", "সেটিংস"), 40),
            label("graphics-title", "settings-panel", (0, 160), (600, 44), ("Graphics", "গ্রাফিক্স"), 30)]
    # Unticked until a choice is stored, drawn as the unticked language box is.
    for level, words in enumerate(QUALITIES):
        x = -200 + 200 * level
        objs.append(ui("quality-box%d" % level, "settings-panel", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x - 70, 90],
                       [36, 36], [image("#ffffff", sprite="uncheck")], name=words[0] + "CheckBox"))
        objs += labelled_button("quality%d" % level, "settings-panel", (x + 20, 90), (120, 52), words,
                                [(SETTINGS, "ChangeGraphicsSettings", level)], size_text=24,
                                name=words[0] + "QualityButton")
    objs += labelled_button("privacy", "settings-panel", (0, -10), (360, 56), ("Privacy policy", "গোপনীয়তা নীতি"),
                            [(SETTINGS, "PrivacyPolicy")], color="#56606b", name="PrivacyButton")
    objs += labelled_button("sign-out", "settings-panel", (0, -80), (360, 56), ("Sign out", "সাইন আউট"),
                            [(AUTH, "SignOut")], color="#56606b", name="SignOutButton")
    objs += labelled_button("close-settings", "settings-panel", (0, -180), (240, 56), ("Close", "বন্ধ করুন"),
                            [hide("settings-panel")], name="CloseSettingsButton")
    return objs


def splash():
    return [ui("splash", "canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [
                image(BACKGROUND), {"type": "SplashScreen", "fields": {
                    "_logInScreen": "#login", "_homeScreen": "#home", "_Authentication": "#auth"}}], name="Splash"),
            label("splash-title", "splash", (0, 20), (1000, 120), TITLE, 80, name="SplashTitle")]


def loading():
    return [ui("loading", "canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [
                image("#0c1a12"), {"type": "ActiveSwitch"}, {"type": "LoadingScreen", "fields": {
                    "_LoadingBar": "#loading-bar/Image"}}], name="LoadingScreen", active=False),
            label("loading-text", "loading", (0, 40), (640, 44), ("Loading...", "লোড হচ্ছে..."), 30),
            ui("loading-frame", "loading", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -20], [640, 28], [image("#000000")],
               name="LoadingFrame"),
            ui("loading-bar", "loading-frame", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-6, -6], [image("#f2c14e", fill=0)],
               name="LoadingBar")]


def managers():
    return [
        {"id": "menu", "name": "MainMenuManager", "components": [{"type": "AudioSource"}, {
            "type": "MainMenuManager", "fields": {
                "_ButtonClick": "clip:click", "_SplashScreen": "#splash", "_LoginScreen": "#login",
                "_Authentication": "#auth", "_RegisterScreen": "#register", "_LoadingScreen": "#loading",
                "_HomeScreen": "#home", "_CurrencyText": "#currency/Text", "_EnglishCheckBox": "#english-box/Image",
                "_BanglaCheckBox": "#bangla-box/Image", "_Check": "sprite:check", "_UnCheck": "sprite:uncheck",
                "_LoadingBar": "#loading-bar/Image"}}]},
        # Not on the settings panel: the stored quality applies when the menu starts, not when the
        # panel is first opened.
        {"id": "settings", "name": "Settings", "components": [{"type": "Settings", "fields": {
            "_CheckSprite": "sprite:check", "_UnCheckSprite": "sprite:uncheck", "_LowImage": "#quality-box0/Image",
            "_MediumImage": "#quality-box1/Image", "_HighImage": "#quality-box2/Image"}}]},
        {"id": "auth", "name": "AuthenticationManager", "components": [{"type": "AuthenticationManager", "fields": {
            "_LoginScreen": "#login", "_RegisterScreen": "#register",
            "emailLoginField": "#email/InputField", "passwordLoginField": "#password/InputField",
            "warningLoginText": "#login-warning/Text", "confirmLoginText": "#login-confirm/Text",
            "usernameRegisterField": "#reg-name/InputField", "emailRegisterField": "#reg-email/InputField",
            "passwordRegisterField": "#reg-password/InputField",
            "passwordRegisterVerifyField": "#reg-verify/InputField", "warningRegisterText": "#register-message/Text"}}]},
    ]


def scene():
    return {"objects": (managers() + [{"id": "canvas", "name": "Canvas", "components": [
                            # Every panel here is clicked: the pointer is free in the whole menu.
                            {"type": "Canvas"}, {"type": "PointerPanel"}]}] +
                        home() + login() + register() + settings() + splash() + loading())}
