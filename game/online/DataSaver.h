#pragma once
// A stand-alone saved-record component: writes the record's high score as a leaderboard entry
// and loads a user's saved record from the database as JSON.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "services/client/Database.h"
#include "services/client/JsonMapper.h"

struct dataToSave {
  std::string userName;
  int32_t totalCoins = 0;
  int32_t crrLevel = 0;
  int32_t highScore = 0;

  template <class B>
  static void Describe(B& r) {
    MV_FIELDS(r, userName, totalCoins, crrLevel, highScore);
  }
  static void Fields(services::JsonFields<dataToSave>& f) {
    f.Field("userName", &dataToSave::userName)
        .Field("totalCoins", &dataToSave::totalCoins)
        .Field("crrLevel", &dataToSave::crrLevel)
        .Field("highScore", &dataToSave::highScore);
  }
};

class DataSaver : public engine::Component {
  MV_COMPONENT(DataSaver)
 public:
  dataToSave dts;
  std::string userId;
  services::DatabaseReference dbRef;

  void SaveDataFn();
  void LoadDataFn();
  void SubmitScore(std::string username, int score);
  static std::string SanitizeUsername(std::string username);
  engine::Routine LoadDataEnum();

  static void Describe(engine::TypeBuilder<DataSaver>& t);

 protected:
  void OnCreate() override;
};
