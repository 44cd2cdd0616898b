/*
 * Gives the preference keys one compile-time spelling each, as static members that need no object.
 * The inventory binds the seven Item keys to its counts, and the garden builds its patch keys with
 * PlantableKey. The text on the right is what identifies a stored value: changing it makes
 * existing saves look empty under the new key, while renaming the C++ member affects only the
 * code.
 */
#pragma once
// The names of every key the game keeps in the device's preference store.

#include <string_view>

struct PlayerPrefsKeys {
  static constexpr std::string_view IntroPlayed = "IntroPlayed";
  static constexpr std::string_view CurrentObjective = "CurrentObjective";
  // Holds a float, unlike the integer counts: RankManager writes the experience divided by 1000
  // here.
  static constexpr std::string_view Rank = "Rank";
  static constexpr std::string_view EXP = "EXP";
  static constexpr std::string_view FirstTime = "FirstTime";
  static constexpr std::string_view Level = "Level";
  static constexpr std::string_view SignedIn = "SignedIn";
  static constexpr std::string_view Sound = "Sound";
  // Each Item key is tied to its count field and prefab in InventoryManager::Find.
  static constexpr std::string_view ItemFlower = "ItemFlower";
  static constexpr std::string_view ItemSolarPanel = "ItemSolarPanel";
  static constexpr std::string_view ItemWindTurbine = "ItemWindTurbine";
  static constexpr std::string_view ItemBucket = "ItemBucket";
  static constexpr std::string_view ItemWater = "ItemWater";
  static constexpr std::string_view ItemSeed = "ItemSeed";
  static constexpr std::string_view ItemWaterCollector = "ItemWaterCollector";
  static constexpr std::string_view Currency = "Currency";
  static constexpr std::string_view WaterCollectorsInstalled = "WaterCollectorsInstalled";
  // The property keeps its double s; the key text has one.
  static constexpr std::string_view SolarPanelssInstalled = "SolarPanelsInstalled";
  static constexpr std::string_view WindTurbinesInstalled = "WindTurbinesInstalled";
  static constexpr std::string_view UserName = "UserName";
  static constexpr std::string_view DBUserName = "DBUserName";
  static constexpr std::string_view Graphics = "Graphics";
  static constexpr std::string_view Guest = "Guest";
  // An integer, read with 0 (English) as the default.
  static constexpr std::string_view Language = "Language";
  // Prefix of a garden patch's key: "Plantable" + the patch's ID in decimal.
  static constexpr std::string_view Plantable = "Plantable";
  // The numbered keys equal what PlantableKey returns for IDs 1 to 6, so both spellings reach the
  // same stored value.
  static constexpr std::string_view Plantable1 = "Plantable1";
  static constexpr std::string_view Plantable2 = "Plantable2";
  static constexpr std::string_view Plantable3 = "Plantable3";
  static constexpr std::string_view Plantable4 = "Plantable4";
  static constexpr std::string_view Plantable5 = "Plantable5";
  static constexpr std::string_view Plantable6 = "Plantable6";
};
