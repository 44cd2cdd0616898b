/*
 * Tests PreferenceStore through its public calls on a real folder, with LogCapture listening
 * beside it. A test opens a store on the fixture's folder, writes, and reads back either from the
 * same store, from one opened after the first has closed, or from a second one open at the same
 * time. WriteAll and ExpectAll are a pair over the shared value tables: the first names keys by
 * position and the second rebuilds the same names, so a table's order must not change between the
 * two calls. Several tests end by requiring an empty log, which makes a needless warning a failure
 * too.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "tests/engine/prefs/Bytes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace std::string_literals;

// GoogleTest builds a new fixture for every test, so no test sees another's file or log lines.
// Stores are locals of the test bodies and so close before dir_ is destroyed.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  mvtest::TempDir dir_;
  LogCapture log_;
};

const int kInts[] = {0, 1, -1, 9999, INT_MAX, INT_MIN};
// Values that a lossy path would change: 0.1f has no exact binary form, -0.0f can lose its sign,
// and denorm_min can be flushed to zero. NaN is kept out of the table because ExpectAll compares
// bits here and checks NaN by kind.
const float kFloats[] = {0.1f,
                         -0.0f,
                         3.14159265f,
                         -2.5e-7f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
// The last entry needs the s suffix: it makes a string of 10 characters, while a plain literal
// would be cut at the nul and leave just "nul".
const std::string kTexts[] = {"",
                              "Player_42",
                              "\u09ac\u09be\u0982\u09b2\u09be",  // Bengali
                              "WindTurbine \u09a8\u09bf\u09a8",   // mixed scripts
                              // a conjunct and a character outside the basic plane
                              "\u099c\u09b2 \u09b8\u0982\u09b0\u0995\u09cd\u09b7\u09a3 \U0001F327",
                              "quote ' \" ; DROP TABLE prefs; --",
                              "nul\0inside"s};

// The index restarts at 0 for each table, so the prefixes int, float and text keep the keys from
// overwriting one another.
void WriteAll(PreferenceStore& store) {
  int i = 0;
  for (int v : kInts) store.SetInt("int" + std::to_string(i++), v);
  i = 0;
  for (float v : kFloats) store.SetFloat("float" + std::to_string(i++), v);
  i = 0;
  for (const auto& v : kTexts) store.SetString("text" + std::to_string(i++), v);
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
}

void ExpectAll(const PreferenceStore& store) {
  int i = 0;
  // The default 7 is not in kInts, so a missing key cannot pass as a stored value. The float and
  // text defaults below are likewise absent from their tables.
  for (int v : kInts) EXPECT_EQ(store.GetInt("int" + std::to_string(i++), 7), v);
  i = 0;
  for (float v : kFloats) {
    float got = store.GetFloat("float" + std::to_string(i++), 7.0f);
    // Compares bit patterns because == calls -0.0f and 0.0f equal, although they are 0x80000000
    // and 0x00000000.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(v)) << v;
  }
  i = 0;
  for (const auto& v : kTexts) EXPECT_EQ(store.GetString("text" + std::to_string(i++), "dflt"), v);
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 7.0f)));
}

TEST_F(PreferenceStoreTest, ValuesRoundTripExactlyAndSurviveReopening) {
  {
    PreferenceStore store(dir_.Path());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.FilePath(), dir_.Path() / "prefs.db");
    WriteAll(store);
    ExpectAll(store);
  }
  // The first store has been destroyed by now, so these values can come only from the folder.
  PreferenceStore reopened(dir_.Path());
  ExpectAll(reopened);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceStoreTest, CreatesAMissingDataFolder) {
  // Neither "a" nor "monsoon" exists yet, so the store has to create two levels.
  auto nested = dir_.Path() / "a" / "monsoon";
  PreferenceStore store(nested);
  EXPECT_TRUE(store.IsPersistent());
  store.SetInt("Level", 3);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.db"));
  EXPECT_TRUE(log_.Lines().empty());
}

// What a key holds before the read: nothing, or a value of one of the three types.
using Stored = std::variant<std::monostate, int, float, std::string>;

TEST_F(PreferenceStoreTest, AbsentAndMistypedKeysReadAsTheDefault) {
  struct Case {
    const char* name;
    Stored stored;
  };
  const Case cases[] = {
      {"absent", std::monostate{}}, {"int", 5}, {"float", 1.5f}, {"text", "abc"s}, {"empty text", ""s}};
  PreferenceStore store(dir_.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the store so that each row starts without "k", whatever the order of the rows.
    store.DeleteAll();
    // At most one of the three get_if calls matches, and none does for monostate, which leaves "k"
    // absent.
    if (auto* v = std::get_if<int>(&c.stored)) store.SetInt("k", *v);
    if (auto* v = std::get_if<float>(&c.stored)) store.SetFloat("k", *v);
    if (auto* v = std::get_if<std::string>(&c.stored)) store.SetString("k", *v);

    auto* i = std::get_if<int>(&c.stored);
    auto* f = std::get_if<float>(&c.stored);
    auto* s = std::get_if<std::string>(&c.stored);
    // A getter returns the stored value only when the type matches, and nothing is converted. With
    // 1.5f stored, GetInt("k", 42) gives 42, not 1, and GetString("k", "dflt") gives "dflt". With
    // an empty text stored, the same GetString gives "", not the default.
    EXPECT_EQ(store.GetInt("k"), i ? *i : 0);
    EXPECT_EQ(store.GetInt("k", 42), i ? *i : 42);
    EXPECT_EQ(store.GetFloat("k"), f ? *f : 0.0f);
    EXPECT_EQ(store.GetFloat("k", 4.25f), f ? *f : 4.25f);
    EXPECT_EQ(store.GetString("k"), s ? *s : "");
    EXPECT_EQ(store.GetString("k", "dflt"), s ? *s : "dflt");
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceStoreTest, HasKeyWhateverTheTypeAndDeletes) {
  PreferenceStore store(dir_.Path());
  store.SetInt("IntroPlayed", 1);
  store.SetFloat("Volume", 0.5f);
  store.SetString("UserName", "");
  EXPECT_TRUE(store.HasKey("IntroPlayed"));
  EXPECT_TRUE(store.HasKey("Volume"));
  EXPECT_TRUE(store.HasKey("UserName"));  // an empty text is still a value
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_FALSE(store.HasKey("introplayed"));  // keys are case-sensitive
  // Pasted into an SQL statement, the quote in this key would end the literal and the DELETE would
  // empty the table. The IntroPlayed check after it shows that the key was taken as plain data.
  const char* hostile = "x'; DELETE FROM prefs; --";
  store.SetInt(hostile, 1);
  EXPECT_EQ(store.GetInt(hostile), 1);
  EXPECT_TRUE(store.HasKey("IntroPlayed"));

  store.DeleteKey("Volume");
  // Deleting a key that was never stored must do nothing, and the empty log at the end shows that
  // it is not reported either.
  store.DeleteKey("NeverStored");
  EXPECT_FALSE(store.HasKey("Volume"));
  EXPECT_TRUE(store.HasKey("IntroPlayed"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("IntroPlayed"));
  EXPECT_FALSE(store.HasKey("UserName"));
  store.SetInt("Level", 1);  // the store goes on after a delete-all
  EXPECT_EQ(store.GetInt("Level"), 1);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceStoreTest, AWriteReplacesTheValueAndItsType) {
  PreferenceStore store(dir_.Path());
  store.SetInt("Level", 2);
  store.SetInt("Level", 3);
  EXPECT_EQ(store.GetInt("Level"), 3);
  store.SetString("Level", "three");
  // The earlier 3 must be gone: the text replaces the entry, so an integer read falls back to -1.
  EXPECT_EQ(store.GetInt("Level", -1), -1);
  EXPECT_EQ(store.GetString("Level"), "three");
}

TEST_F(PreferenceStoreTest, DeletesArePersistent) {
  {
    PreferenceStore store(dir_.Path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.DeleteKey("a");
  }
  {
    PreferenceStore store(dir_.Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
  }
  PreferenceStore store(dir_.Path());
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFolderSeeEachOthersWrites) {
  PreferenceStore first(dir_.Path());
  // Opened before the write below, so a store that loaded its values once on opening would miss
  // the 9999.
  PreferenceStore second(dir_.Path());
  first.SetInt("Currency", 9999);
  EXPECT_EQ(second.GetInt("Currency"), 9999);
  second.DeleteKey("Currency");
  EXPECT_FALSE(first.HasKey("Currency"));
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
}  // namespace engine
