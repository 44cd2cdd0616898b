/*
 * Checks how JSON text becomes a plain struct. The record type binds JSON names to members in a
 * static Fields function, and FromJson fills the members whose name and type match, leaving the
 * others at their defaults. Text that is not a JSON object gives no record, and the optional
 * second argument receives the reason.
 */
#include "services/client/JsonMapper.h"

#include <gtest/gtest.h>

using services::JsonFields;
using services::JsonMapper;

namespace {

// The = 0 initialisers matter: they are what a missing or mismatched number reads as afterwards.
struct Record {
  std::string userName;
  int32_t totalCoins = 0;
  int32_t crrLevel = 0;
  int32_t highScore = 0;
  static void Fields(JsonFields<Record>& f) {
    f.Field("userName", &Record::userName)
        .Field("totalCoins", &Record::totalCoins)
        .Field("crrLevel", &Record::crrLevel)
        .Field("highScore", &Record::highScore);
  }
};

struct Case {
  const char* json;
  std::string userName;
  int32_t totalCoins, crrLevel, highScore;
};

TEST(JsonMapper, FillsFieldsByExactNameAndKeepsDefaultsOtherwise) {
  const Case cases[] = {
      {R"({"userName":"ana","totalCoins":5,"crrLevel":2,"highScore":90})", "ana", 5, 2, 90},
      {R"({"username":"ana","HighScore":9})", "", 0, 0, 0},                 // case counts
      {R"({"highScore":7,"extra":{"a":1}})", "", 0, 0, 7},                   // others ignored
      {R"({"userName":3,"totalCoins":"5","crrLevel":4294967296})", "", 0, 0, 0},  // wrong type, too big
      {R"({})", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto r = JsonMapper::FromJson<Record>(c.json);
    // A mismatch costs only the member concerned; the record itself is still returned, even for
    // {}.
    ASSERT_TRUE(r.has_value()) << c.json;
    EXPECT_EQ(r->userName, c.userName) << c.json;
    EXPECT_EQ(r->totalCoins, c.totalCoins) << c.json;
    EXPECT_EQ(r->crrLevel, c.crrLevel) << c.json;
    EXPECT_EQ(r->highScore, c.highScore) << c.json;
  }
}

TEST(JsonMapper, TextThatIsNotAnObjectGivesNoRecord) {
  std::string why;
  EXPECT_FALSE(JsonMapper::FromJson<Record>("{oops", &why).has_value());
  EXPECT_EQ(why, "not valid JSON");
  EXPECT_FALSE(JsonMapper::FromJson<Record>("\"text\"", &why).has_value());
  EXPECT_EQ(why, "not a JSON object");
}

}  // namespace
