"""The game's conversations, written as dialogue assets: content/dialogues/<name>.en.json and its
Bengali twin <name>.bn.json, each {"dialogues": [{"Name": speaker, "pSentences": [sentences]}]}.

A conversation is added to CONVERSATIONS under its asset name (a scene names it as
"dialogue:<name>.en" or ".bn"), with its blocks in both languages; a block is (speaker, [sentences]),
and a block may have no sentences. Every conversation needs at least one block in each language."""
import json

# A sentence a tap, short enough for two lines of the dialogue box. The player speaks as "You"; the
# neighbours are Rina (level 4, solar; she comes back in level 5), Kamal and Mitu (level 7, wind;
# Kamal comes back in level 8). Prompts and buttons are quoted as the game shows them in each language.
YOU = {"en": "You", "bn": "তুমি"}
RINA = {"en": "Rina", "bn": "রিনা"}
KAMAL = {"en": "Kamal", "bn": "কামাল"}
MITU = {"en": "Mitu", "bn": "মিতু"}


def talk(*blocks):
    """blocks: (speaker, [(english, bengali), ...]) -> the conversation in both languages."""
    return {language: [(speaker[language], [pair[0 if language == "en" else 1] for pair in lines])
                       for speaker, lines in blocks] for language in LANGUAGES}


LANGUAGES = ("en", "bn")

CONVERSATIONS = {
    "level1-start": talk((YOU, [
        ("The rainy season has come to our village!", "আমাদের গ্রামে বর্ষা এসেছে!"),
        ("Rain water is precious, so we should not waste a drop.",
         "বৃষ্টির জল খুব মূল্যবান, তাই এক ফোঁটাও নষ্ট করা ঠিক নয়।"),
        ("Buckets set out in the open fill up with rain water.", "খোলা জায়গায় বালতি রাখলে তাতে বৃষ্টির জল জমে।"),
        ("There are 9 buckets around the village, and I need to find them.",
         "গ্রামের নানা জায়গায় ৯টি বালতি আছে, সেগুলো আমাকে খুঁজতে হবে।"),
        ("The map in the corner shows where each bucket is.", "কোণের মানচিত্রে দেখা যায় কোন বালতি কোথায় আছে।"),
        ('I walk up to a bucket and tap "Obtain Bucket" to pick it up.',
         'বালতির কাছে গিয়ে "Bucket নিন" চাপলেই সেটা তুলে নেব।'),
    ])),
    "level1-buckets-found": talk((YOU, [
        ("I have all 9 buckets!", "৯টি বালতিই পেয়ে গেছি!"),
        ("Now they need an open place where the rain falls straight in.",
         "এবার এমন খোলা জায়গায় রাখতে হবে, যেখানে বৃষ্টি সোজা বালতিতে পড়ে।"),
        ("That place is marked on my map.", "জায়গাটা মানচিত্রে চিহ্ন দেওয়া আছে।"),
        ('I will go there and tap "Place buckets".', 'সেখানে গিয়ে "বালতি রাখুন" চাপব।'),
    ])),
    # Plays as the 60 water and 200 seeds arrive.
    "level1-buckets-placed": talk((YOU, [
        ("The buckets are out, and the rain will fill them up.", "বালতিগুলো রেখে দিলাম, এবার বৃষ্টি এগুলো ভরে দেবে।"),
        ("Look, my inventory already has 60 water!", "বাহ, ইনভেন্টরিতে এখনই ৬০ জল জমা হয়ে গেছে!"),
        ("I also got 200 seeds to plant in the garden.", "সঙ্গে পেলাম বাগানে লাগানোর জন্য ২০০টি বীজ।"),
        ("The saved water will help us on dry days.", "জমানো জল শুকনো দিনে আমাদের কাজে লাগবে।"),
        ("Next, I will grow flowers in the garden across the river.", "এরপর নদীর ওপারের বাগানে ফুল ফোটাব।"),
    ])),
    "level2-start": talk((YOU, [
        ("There is a garden across the river, and I have seeds.", "নদীর ওপারে একটা বাগান আছে, আর আমার কাছে আছে বীজ।"),
        ("Seeds grow into flowers, and flowers earn game currency.",
         "বীজ থেকে ফুল হয়, আর ফুল থেকে পাওয়া যায় গেমের মুদ্রা।"),
        ("The only way across is by boat.", "ওপারে যাওয়ার একমাত্র উপায় নৌকা।"),
        ("So first, I go to the boat by the river.", "তাই প্রথমে নদীর ধারে নৌকায় যাব।"),
        ('On the boat, I tap "Go to garden in boat".', 'নৌকায় উঠে "নৌকায় বাগানে যান" চাপব।'),
        ("In the garden, a help panel will show me how to grow flowers.",
         "বাগানে ঢুকলে সাহায্যের বার্তা দেখাবে কীভাবে ফুল ফোটাতে হয়।"),
    ])),
    "level3-start": talk((YOU, [
        ("Buckets catch a little rain, but a rain water collector catches much more.",
         "বালতিতে অল্প জল ধরে, কিন্তু বৃষ্টির জল সংগ্রাহকে ধরে অনেক বেশি।"),
        ("It has 6 parts that work together.", "এর ৬টি অংশ একসঙ্গে মিলে কাজ করে।"),
        ("In the village, one has been taken apart so I can see each part.",
         "গ্রামে একটি সংগ্রাহক আলাদা আলাদা অংশে খুলে রাখা আছে।"),
        ("The place is marked on my map.", "জায়গাটা মানচিত্রে চিহ্ন দেওয়া আছে।"),
        ('At each part, I tap "Show information" to learn what it does.',
         'প্রতিটি অংশের কাছে গিয়ে "তথ্য দেখান" চাপব, জানব সেটা কী কাজ করে।'),
        ("Once I know the parts, I get a water collector of my own to install.",
         "অংশগুলো জানা হলে ইনস্টল করার জন্য নিজের একটি জল সংগ্রাহক পাব।"),
    ])),
    # Ends with the free solar panel and the help whose Skip arms the install spot.
    "level4-neighbor": talk((RINA, [
        ("Hello! I hear you are saving rain water.", "হ্যালো! শুনলাম তুমি বৃষ্টির জল জমাচ্ছ।"),
        ("A solar panel turns sunlight into electricity.", "সৌর প্যানেল সূর্যের আলো থেকে বিদ্যুৎ তৈরি করে।"),
        ("That electricity can run the lights and fans in our homes.", "সেই বিদ্যুতে ঘরে আলো জ্বলে, পাখা ঘোরে।"),
        ("The sun rises every day, so its power never runs out.", "সূর্য তো রোজই ওঠে, তাই এই শক্তি কখনো ফুরায় না।"),
        ("I have a spare solar panel. Here, it is yours!", "আমার কাছে একটা বাড়তি সৌর প্যানেল আছে। এই নাও, এটা তোমার!"),
    ]), (YOU, [
        ("Thank you! Where should I put it?", "ধন্যবাদ! এটা কোথায় বসাব?"),
    ]), (RINA, [
        ("At the place marked on your map, near a house.", "মানচিত্রে চিহ্ন দেওয়া জায়গায়, একটা বাড়ির কাছে।"),
        ('Tap "Skip" on the help panel, then tap "Install Solar Panel" there.',
         'সাহায্যের বার্তায় "এড়িয়ে যান" চেপে সেখানে গিয়ে "সোলার প্যানেল ইনস্টল করুন" চাপো।'),
    ])),
    "level5-start": talk((RINA, [
        ("Your solar panel is working well!", "তোমার সৌর প্যানেলটা দারুণ কাজ করছে!"),
        ("With 4 more, many more homes in the village could have light.",
         "আরও ৪টি হলে গ্রামের আরও অনেক ঘরে আলো জ্বলবে।"),
    ]), (YOU, [
        ("I can buy solar panels in the shop with game currency.", "দোকান থেকে গেমের মুদ্রা দিয়ে সৌর প্যানেল কেনা যায়।"),
        ('First, I tap "Skip" on the help panel.', 'প্রথমে সাহায্যের বার্তায় "এড়িয়ে যান" চাপব।'),
        ('Then I open the "Shop" at the top and tap "Buy" next to "Solar panel", 4 times.',
         'তারপর ওপরের "দোকান" খুলে "সৌর প্যানেল"-এর পাশের "কিনুন" ৪ বার চাপব।'),
        ("Once I have 4, their places will be marked on my map.", "৪টি হয়ে গেলে সেগুলোর জায়গা মানচিত্রে চিহ্ন দেওয়া থাকবে।"),
        ('At each place, I tap "Install Solar Panel".', 'প্রতিটি জায়গায় গিয়ে "সোলার প্যানেল ইনস্টল করুন" চাপব।'),
        ("If I run short of game currency, flowers from the garden earn more.",
         "গেমের মুদ্রা কম পড়লে বাগানে ফুল ফুটিয়ে আরও পাব।"),
    ])),
    # Level 6 has just added 6000 currency, the price of four collectors.
    "level6-start": talk((YOU, [
        ("The village has given me 6000 game currency for rain water collectors!",
         "বৃষ্টির জল সংগ্রাহক কেনার জন্য গ্রামের সবাই আমাকে গেমের ৬০০০ মুদ্রা দিয়েছে!"),
        ("One collector is not enough for the whole village.", "পুরো গ্রামের জন্য একটা সংগ্রাহক যথেষ্ট নয়।"),
        ("I need to buy 4 more rain water collectors.", "আরও ৪টি বৃষ্টির জল সংগ্রাহক কিনতে হবে।"),
        ('First, I tap "Skip" on the help panel.', 'প্রথমে সাহায্যের বার্তায় "এড়িয়ে যান" চাপব।'),
        ('Then I open the "Shop" at the top and tap "Buy" next to "Rain water collector", 4 times.',
         'তারপর ওপরের "দোকান" খুলে "বৃষ্টির জল সংগ্রাহক"-এর পাশের "কিনুন" ৪ বার চাপব।'),
        ("Once I have 4, their places will be marked on my map.", "৪টি হয়ে গেলে সেগুলোর জায়গা মানচিত্রে চিহ্ন দেওয়া থাকবে।"),
        ('At each place, I tap "Install Water Collector".', 'প্রতিটি জায়গায় গিয়ে "জল সংগ্রাহক ইনস্টল করুন" চাপব।'),
        ("Then every home can store rain water for the dry season.", "তখন প্রতিটি ঘরে শুকনো মৌসুমের জন্য বৃষ্টির জল জমা থাকবে।"),
    ])),
    # Leads to the second neighbour: the objective becomes "Find second neighbor".
    "level7-neighbor1": talk((KAMAL, [
        ("Hello! Do you feel the wind blowing from the river?", "হ্যালো! নদীর দিক থেকে বাতাস বইছে, টের পাচ্ছ?"),
        ("The wind can make electricity too, with a wind turbine.", "বায়ু টারবাইন দিয়ে বাতাস থেকেও বিদ্যুৎ তৈরি করা যায়।"),
        ("My neighbor Mitu knows all about wind turbines.", "আমার প্রতিবেশী মিতু বায়ু টারবাইনের সবকিছু জানে।"),
        ("She is marked on your map.", "ও কোথায় আছে, তোমার মানচিত্রে চিহ্ন দেওয়া আছে।"),
        ('When you reach her, tap "Talk".', 'ওর কাছে গিয়ে "Talk" চাপো।'),
    ]), (YOU, [
        ("Thank you! I will go and find Mitu.", "ধন্যবাদ! আমি মিতুকে খুঁজে আসছি।"),
    ])),
    "level7-neighbor2": talk((MITU, [
        ("Hi! So Kamal sent you to ask about wind turbines?", "আরে! কামাল তোমাকে বায়ু টারবাইনের কথা জানতে পাঠিয়েছে?"),
        ("A wind turbine has long blades, like a giant fan.", "বায়ু টারবাইনের লম্বা লম্বা ব্লেড থাকে, দেখতে বিশাল পাখার মতো।"),
        ("The wind pushes the blades round and round.", "বাতাস ব্লেডগুলোকে ঠেলে ঘুরিয়ে দেয়।"),
        ("A machine inside turns that spinning into electricity.", "ভেতরের একটা যন্ত্র সেই ঘোরা থেকে বিদ্যুৎ তৈরি করে।"),
        ("The sun gives power by day, but the wind can blow day and night.",
         "সূর্য শুধু দিনে শক্তি দেয়, কিন্তু বাতাস বইতে পারে দিনরাত।"),
    ]), (YOU, [
        ("So the rain, the sun and the wind can all help our village!",
         "তাহলে বৃষ্টি, সূর্য আর বাতাস, সবই আমাদের গ্রামের কাজে লাগে!"),
    ]), (MITU, [
        ("Yes! I have a spare wind turbine. It is yours!", "ঠিক তাই! আমার কাছে একটা বাড়তি বায়ু টারবাইন আছে, এটা তোমার!"),
    ])),
    # Played last, after both neighbours; the free wind turbine arrives as it ends.
    "level7-start": talk((YOU, [
        ("Rain water, sunlight and wind: our village can use them all.",
         "বৃষ্টির জল, সূর্যের আলো আর বাতাস, আমাদের গ্রাম সবই কাজে লাগাতে পারে।"),
        ("Mitu's wind turbine will make electricity whenever the wind blows.",
         "মিতুর দেওয়া বায়ু টারবাইন বাতাস বইলেই বিদ্যুৎ তৈরি করবে।"),
        ('First, I tap "Skip" on the help panel.', 'প্রথমে সাহায্যের বার্তায় "এড়িয়ে যান" চাপব।'),
        ("Then I walk to the place marked on my map.", "তারপর মানচিত্রে চিহ্ন দেওয়া জায়গায় যাব।"),
        ('There, I tap "Install Wind Turbine".', "সেখানে \"'Wind Turbine' ইনস্টল করুন\" চাপব।"),
    ])),
    "level8-start": talk((KAMAL, [
        ("Your wind turbine is spinning in the wind!", "তোমার বায়ু টারবাইন বাতাসে বনবন করে ঘুরছে!"),
        ("Let's put up 4 more, so the whole village has power.", "চলো আরও ৪টি বসাই, যাতে পুরো গ্রামে বিদ্যুৎ পৌঁছায়।"),
    ]), (YOU, [
        ("I will buy 4 wind turbines in the shop with game currency.", "দোকান থেকে গেমের মুদ্রা দিয়ে ৪টি বায়ু টারবাইন কিনব।"),
        ('First, I tap "Skip" on the help panel.', 'প্রথমে সাহায্যের বার্তায় "এড়িয়ে যান" চাপব।'),
        ('Then I open the "Shop" at the top and tap "Buy" next to "Wind turbine", 4 times.',
         'তারপর ওপরের "দোকান" খুলে "বায়ু টারবাইন"-এর পাশের "কিনুন" ৪ বার চাপব।'),
        ("Once I have 4, their places will be marked on my map.", "৪টি হয়ে গেলে সেগুলোর জায়গা মানচিত্রে চিহ্ন দেওয়া থাকবে।"),
        ('At each place, I tap "Install Wind Turbine".', "প্রতিটি জায়গায় গিয়ে \"'Wind Turbine' ইনস্টল করুন\" চাপব।"),
        ("Then our village will run on rain, sun and wind!", "তখন আমাদের গ্রাম চলবে বৃষ্টি, সূর্য আর বাতাসের শক্তিতে!"),
    ])),
}


def document(blocks):
    """The file's bytes: one block a line, Bengali kept as written."""
    lines = [json.dumps({"Name": name, "pSentences": list(sentences)}, ensure_ascii=False) for name, sentences in blocks]
    return ('{"dialogues": [\n  ' + ",\n  ".join(lines) + "\n]}\n").encode("utf-8")


def check(name, languages):
    for language in LANGUAGES:
        blocks = languages.get(language)
        if not blocks:
            raise ValueError("dialogue %s: no %s blocks (each language needs at least one)" % (name, language))
        for speaker, sentences in blocks:
            if not isinstance(speaker, str) or not all(isinstance(s, str) for s in sentences):
                raise ValueError("dialogue %s.%s: a speaker and its sentences are texts" % (name, language))
    if set(languages) - set(LANGUAGES):
        raise ValueError("dialogue %s: languages are %s" % (name, " and ".join(LANGUAGES)))


def files(conversations=None):
    """content-relative path -> bytes."""
    out = {}
    for name, languages in sorted((CONVERSATIONS if conversations is None else conversations).items()):
        check(name, languages)
        for language in LANGUAGES:
            out["dialogues/%s.%s.json" % (name, language)] = document(languages[language])
    return out
