"""Longer texts that scenes show on panels, in English and Bengali.

GARDEN_HELP is the garden entrance's help panel: how a patch turns seeds into flowers and currency,
and that its Skip button starts the task. The prompts are quoted as the patches show them."""

GARDEN_HELP = {
    "en": "Welcome to the garden!\n"
          "1. Stand on a patch and tap \"Plant seeds\" (uses 20 seeds).\n"
          "2. Wait about 30 seconds while the flowers grow.\n"
          "3. Walk back onto the patch and tap \"Get flowers\":\n"
          "you get 20 flowers and 50 game currency.\n"
          "Tap \"Skip\" to start.",
    "bn": "বাগানে স্বাগতম!\n"
          "১. জমিতে দাঁড়িয়ে \"বীজ রোপণ করুন\" চাপুন (২০টি বীজ লাগে)।\n"
          "২. ফুল ফুটতে প্রায় ৩০ সেকেন্ড অপেক্ষা করুন।\n"
          "৩. আবার জমিতে ফিরে এসে \"ফুল পান\" চাপুন:\n"
          "পাবেন ২০টি ফুল আর গেমের ৫০ মুদ্রা।\n"
          "শুরু করতে \"এড়িয়ে যান\" চাপুন।",
}
