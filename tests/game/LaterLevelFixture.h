#pragma once
// Levels 4 to 8 on the small gameplay scene with the display (LevelFixture.h) and the five level
// objects with what they show: neighbours with their talk spots, talk models and cameras, spots,
// icons. The game state manager activates the stored level's object two seconds after start, as
// in play.
//
// Each conversation is one sentence naming the level field that holds it
// ("_Neighbor1DialogueBANGLA"), so the sentence shown tells which one plays.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/levels/Level4.h"
#include "game/levels/Level5.h"
#include "game/levels/Level6.h"
#include "game/levels/Level7.h"
#include "game/levels/Level8.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"
#include "game/gameplay/UIManager.h"
#include "tests/game/LevelFixture.h"

namespace mvtest {

struct LaterLevelTest : LevelTest {
  LaterLevelTest() { Fresh(); }
  // An empty store but for the intro played (it would hold the view), and empty slots: they
  // outlive scenes, and so tests.
  void Fresh() {
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("IntroPlayed", 1);
    UIManager::_CurrentAction = {};
    UIManager::_CurrentItemAction = {};
    UIManager::_CurrentSkipAction = {};
  }

  // Loads the scene over what the store holds now ("Level" chooses the level), then lets `alter`
  // change it if given.
  void Load(const std::function<void()>& alter = {}) {
    std::string objects;
    for (const engine::Json& o : LevelObjects()) objects += (objects.empty() ? "" : ",") + o.dump();
    LevelTest::Begin(objects);
    Wire();
    if (alter) alter();
  }
  // Loads and lets the game state manager activate the level: its start has run on return.
  void Play(const std::function<void()>& alter = {}) {
    Load(alter);
    StepSeconds(2.05);
  }

  static engine::Json Object(std::string id, std::string parent, bool active = false) {
    engine::Json o = {{"id", id}, {"name", id}, {"active", active}};
    if (!parent.empty()) o["parent"] = "#" + parent;
    return o;
  }
  // A neighbour at x on the line z = 10, with its talk spot and its icon.
  static void Neighbour(engine::Json& objects, const std::string& id, const std::string& level, float x) {
    engine::Json o = Object(id, level);
    o["transform"] = {{"position", {x, 0, 10}}};
    o["components"] = {{{"type", "BoxCollider"},
                        {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}, {"center", {0, 1, 0}}}}},
                       {{"type", "TalkToNeighbor1"}}};
    objects.push_back(o);
    objects.push_back(Object(id + "Icon", id, true));
  }
  // Spots prefix+from .. prefix+to under the level, each with an icon under the level.
  static engine::Json Spots(engine::Json& objects, const std::string& prefix, int from, int to,
                            const std::string& level) {
    engine::Json spots = engine::Json::array(), icons = engine::Json::array();
    for (int n = from; n <= to; ++n) {
      const std::string id = prefix + std::to_string(n);
      objects.push_back(Object(id, level));
      objects.push_back(Object(id + "Icon", level, true));
      spots.push_back("#" + id);
      icons.push_back("#" + id + "Icon");
    }
    return {spots, icons};
  }
  static engine::Json Level(std::string id, std::string type, engine::Json fields) {
    engine::Json o = Object(std::move(id), "");
    o["components"] = {{{"type", type}, {"fields", std::move(fields)}}};
    return o;
  }
  // The level objects, in scene format.
  static engine::Json LevelObjects() {
    engine::Json objects = engine::Json::array();
    objects.push_back(Level("Level4Object", "Level4", {
        {"_LevelPlayer", "#TalkModel"}, {"_Player", "#player"}, {"_Neighbor", "#Neighbour"},
        {"_NeighborMapIcon", "#NeighbourIcon"}, {"_LevelCamera", "#TalkCamera"}, {"_MainCamera", "#cam"},
        {"_LevelTime", 480}, {"_LevelEXP", 250},
        {"_SolarPanelPosTrigger", "#PanelSpot0"}, {"_SolarPanelMapIcon", "#PanelSpot0Icon"}}));
    Neighbour(objects, "Neighbour", "Level4Object", 6);
    objects.push_back(Object("TalkModel", "Level4Object"));
    objects.push_back(Object("TalkCamera", "Level4Object"));
    Spots(objects, "PanelSpot", 0, 0, "Level4Object");

    const struct {
      const char* id;
      const char* type;
      const char* spotsField;
      const char* spotPrefix;
      int time, exp;
    } buyLevels[] = {{"Level5Object", "Level5", "_SolarPanelPosTrigger", "PanelSpot", 600, 300},
                     {"Level6Object", "Level6", "_WaterCollectorPosTrigger", "CollectorSpot", 600, 350},
                     {"Level8Object", "Level8", "_WindTurbinePosTrigger", "TurbineSpot", 600, 500}};
    for (const auto& b : buyLevels) {
      engine::Json children = engine::Json::array();
      engine::Json arrays = Spots(children, b.spotPrefix, 1, 4, b.id);
      objects.push_back(Level(b.id, b.type, {{"_LevelTime", b.time}, {"_LevelEXP", b.exp}, {b.spotsField, arrays[0]},
                                             {std::string(b.spotsField) + "Icons", arrays[1]}}));
      objects.insert(objects.end(), children.begin(), children.end());
    }

    objects.push_back(Level("Level7Object", "Level7", {
        {"_Neighbor1Player", "#TalkModel1"}, {"_Neighbor2Player", "#TalkModel2"}, {"_Player", "#player"},
        {"_MainCamera", "#cam"},        {"_Neighbor1Camera", "#TalkCamera1"}, {"_Neighbor1", "#Neighbour1"}, {"_Neighbor1MapIcon", "#Neighbour1Icon"},
        {"_Neighbor2Camera", "#TalkCamera2"}, {"_Neighbor2", "#Neighbour2"}, {"_Neighbor2MapIcon", "#Neighbour2Icon"},
        {"_LevelTime", 600}, {"_LevelEXP", 400}, {"_WindTurbinePosTrigger", "#TurbineSpot0"},
        {"_WindTurbinePosTriggerIcon", "#TurbineSpot0Icon"}}));
    for (const char* n : {"1", "2"}) {
      Neighbour(objects, std::string("Neighbour") + n, "Level7Object", n[0] == '1' ? -6.0f : 12.0f);
      objects.push_back(Object(std::string("TalkModel") + n, "Level7Object"));
      objects.push_back(Object(std::string("TalkCamera") + n, "Level7Object"));
    }
    Spots(objects, "TurbineSpot", 0, 0, "Level7Object");
    return objects;
  }

  // A conversation of one sentence: the name of the field that holds it.
  Script* Says(const std::string& field) {
    scripts_.push_back(Talk(field));
    return &scripts_.back();
  }
  // What play gives the level objects besides the scene's fields.
  void Wire() {
    GameManager& gm = *GameManager::Instance;
    const char* objects[] = {"Level4Object", "Level5Object", "Level6Object", "Level7Object", "Level8Object"};
    for (int i = 0; i < 5; ++i) gm._Levels[static_cast<size_t>(3 + i)] = Find(objects[i]);
    auto* l4 = Get<Level4>("Level4Object");
    l4->_NeighborDialogue = Says("_NeighborDialogue");
    l4->_NeighborDialogueBANGLA = Says("_NeighborDialogueBANGLA");
    auto* l7 = Get<Level7>("Level7Object");
    l7->_StartDialogue = Says("_StartDialogue");
    l7->_StartDialogueBANGLA = Says("_StartDialogueBANGLA");
    l7->_Neighbor1Dialogue = Says("_Neighbor1Dialogue");
    l7->_Neighbor1DialogueBANGLA = Says("_Neighbor1DialogueBANGLA");
    l7->_Neighbor2Dialogue = Says("_Neighbor2Dialogue");
    l7->_Neighbor2DialogueBANGLA = Says("_Neighbor2DialogueBANGLA");
    Wire(Get<Level5>("Level5Object"));
    Wire(Get<Level6>("Level6Object"));
    Wire(Get<Level8>("Level8Object"));
  }
  template <class L>
  void Wire(L* level) {
    level->_StartDialogue = Says("_StartDialogue");
    level->_StartDialogueBANGLA = Says("_StartDialogueBANGLA");
  }

  // What an installation spot does when tapped: its object hidden, then the installation counted.
  void Install(ItemName item, std::string_view spot = {}) {
    if (!spot.empty()) Find(spot)->SetActive(false);
    GameManager& gm = *GameManager::Instance;
    engine::Transform& model = Find("Panel1")->GetTransform();  // which model shows matters not here
    if (item == ItemName::SolarPanel) gm.InstallSolarPanel(model);
    if (item == ItemName::WaterCollector) gm.InstallWaterCollector(model);
    if (item == ItemName::WindTurbine) gm.InstallWindTurbine(model);
  }

  MiniMapManager& Minimap() { return *MiniMapManager::Instance; }
  // The minimap's targets by name, in order.
  std::vector<std::string> Targets() {
    std::vector<std::string> names;
    for (const auto& t : Minimap()._TargetObjects) names.push_back(t ? t->Name() : "(gone)");
    return names;
  }
  // How many times the inventory's notification runs this operation.
  int Subscribed(std::string_view method) {
    int n = 0;
    for (const engine::Action& a : Inventory()._InjectedAction) n += a.MethodName() == method;
    return n;
  }
  // The console's errors but the one of a scene without hosted services.
  std::vector<std::string> Errors() {
    auto errors = log.Texts(engine::LogLevel::Error);
    std::erase(errors, "Hosted services are not available: the game runs without a services runtime");
    return errors;
  }
  void SkipHelp() { Press("Skip"); }

 private:
  std::deque<Script> scripts_;
};

}  // namespace mvtest
