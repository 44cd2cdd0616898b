// Two computers on one game server: two game processes, each with a data folder of its own, play
// against one server on a PostgreSQL cluster of the test's own, behind the test's certificate.
// The first registers an account and signs in; the second is refused that name. Each plays the
// whole game, levels 1 to 8 (in English), each level's EXP reaches the server, and when level 1
// starts again its leaderboard shows the other's score. Then the first's account signs in on the
// second.
//
// Each computer is this executable again, running its part as a disabled test (so that only the
// parent runs it); the parent starts them in turn, and they meet through files in a shared folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/online/AuthenticationManager.h"
#include "game/online/Leaderboard.h"
#include "tests/bot/NewGame.h"
#include "tests/bot/Playthrough.h"
#include "tests/server/ServerFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::Prefs;

constexpr const char* kServerVar = "MV_COMPUTER_SERVER";
constexpr const char* kCaVar = "MV_COMPUTER_CA";
constexpr const char* kMeetVar = "MV_COMPUTER_MEET";

// The account the first computer registers.
constexpr const char* kName = "Karim";
constexpr const char* kEmail = "karim@example.com";
constexpr const char* kPassword = "rain-water-7";
// The EXP of levels 1 to 8.
constexpr int kGameEXP = 2250;
// The files the computers leave for each other: the first has played the game; the second is done
// (it holds the second's user name).
constexpr const char* kFirstPlayed = "first-played";
constexpr const char* kSecondDone = "second-done";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// One computer: this executable running one computer's part, with the server in its environment.
class ComputerProcess {
 public:
  ComputerProcess(const std::string& part, const std::string& url, const fs::path& ca, const fs::path& meet) {
    std::vector<std::string> args = {fs::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
                                     "--gtest_filter=Computer.DISABLED_" + part};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kServerVar) + "=" + url);
    env.push_back(std::string(kCaVar) + "=" + ca.string());
    env.push_back(std::string(kMeetVar) + "=" + meet.string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~ComputerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  // Whether the process still runs; once it has ended, its exit code is kept.
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  // Waits for the file to appear while the process runs; false when it ends or time is up first.
  bool WaitForFile(const fs::path& file, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
      if (!Running() || std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }
  // The exit code, -1 when it did not end in time (it is killed then).
  int Wait(std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (Running()) {
      if (std::chrono::steady_clock::now() > until) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    return exitCode_;
  }

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;
};

TEST(WholeGameOnServer, TwoComputersShareAccountsAndTheLeaderboard) {
  MV_REQUIRE_POSTGRES();
  mvtest::TestCluster cluster;
  mvtest::TempDir tls("mv-tls");
  const fs::path ca = mvtest::MakeTestCertificate(tls.Path());
  mvtest::ServerProcess server(MV_SERVER_BINARY, cluster, tls.Path());
  ASSERT_GT(server.Port(), 0);
  const std::string url = "https://127.0.0.1:" + std::to_string(server.Port());
  mvtest::TempDir meet("mv-meet");

  ComputerProcess first("First", url, ca, meet.Path());
  ASSERT_TRUE(first.WaitForFile(meet.Path() / kFirstPlayed, 150s)) << "the first computer registers and plays";
  ComputerProcess second("Second", url, ca, meet.Path());
  ASSERT_EQ(second.Wait(150s), 0) << "the second computer's part passes";
  EXPECT_EQ(first.Wait(60s), 0) << "the first computer's part passes";
}

// One computer's game, on the server the parent named.
struct Computer : bot::NewGame {
  Computer() : NewGame(Server()) {}

  static services::ServicesSettings Server() {
    services::ServicesSettings s;
    s.backendUrl = Env(kServerVar);
    s.backendCaFile = Env(kCaVar);
    return s;
  }

  void SetUp() override {
    if (Env(kServerVar).empty()) GTEST_SKIP() << "run by WholeGameOnServer with a server";
    engine::Audio::SetOutput(&sounds);
  }
  void TearDown() override {
    engine::Audio::SetOutput(nullptr);
    if (HasFailure())
      for (const std::string& line : log.Texts(engine::LogLevel::Warning)) std::cout << "warning: " << line << "\n";
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::IsEmpty()) << "the computer played without a console error";
  }

  fs::path Meeting(const char* file) { return fs::path(Env(kMeetVar)) / file; }
  // Written aside and renamed, so the other computer, which waits for the name, never reads it half
  // written.
  void Announce(const char* file, const std::string& text) {
    fs::path aside = Meeting(file).string() + ".new";
    std::ofstream(aside) << text << '\n';
    fs::rename(aside, Meeting(file));
  }

  std::string Label(bot::Bot& bot, std::string_view name) {
    auto* text = bot.Game().Find(name)->GetComponent<engine::Text>();
    return text ? text->GetText() : "";
  }

  // The menu's registration panel, from the home panel: the form filled in and sent; waits for
  // the panel's message.
  void Register(bot::Bot& bot, const char* name, const char* email, const std::string& message) {
    bot::Bot::Doing registering(bot, "registering " + std::string(name));
    bot.TapWidget("SignInButton");
    bot.TapWidget("CreateAccountButton");
    bot.TypeInto("UsernameField", name);
    bot.TypeInto("RegisterEmailField", email);
    bot.TypeInto("RegisterPasswordField", kPassword);
    bot.TypeInto("ConfirmPasswordField", kPassword);
    bot.TapWidget("RegisterButton");
    bot.WaitForServices([&] { return Label(bot, "RegisterMessage") == message; }, "the message \"" + message + "\"");
  }

  // The sign-in panel, shown now: the first computer's account; waits for the home panel.
  void SignIn(bot::Bot& bot) {
    bot::Bot::Doing signing(bot, "signing in");
    // A sign-in sent before the menu's services are up is refused, as a player would see.
    bot.WaitForServices(
        [] {
          AuthenticationManager* menu = AuthenticationManager::Instance.GetOrNull();
          return menu && menu->_HostedServicesInitialized.load();
        },
        "the menu's hosted services");
    bot.TypeInto("EmailField", kEmail);
    bot.TypeInto("PasswordField", kPassword);
    bot.TapWidget("LoginButton");
    bot.WaitForServices([&] { return bot.Showing("Home") || !Label(bot, "LoginWarning").empty(); },
                        "an answer to the sign-in");
    ASSERT_EQ(Label(bot, "LoginWarning"), "");
    EXPECT_EQ(Label(bot, "LoginConfirm"), "Logged In");
    bot.WaitForServices([] { return Prefs::GetString("UserName") == kName; }, "the account's user name");
  }

  // Play from the menu, then levels 1 to 8, each level's EXP on the server before its Next, to
  // the last level's complete screen.
  void PlayWholeGame(bot::Bot& bot, bot::Playthrough& play) {
    const std::string user = Prefs::GetString("UserName");
    play.Play();
    for (int level = 1; level <= 8; ++level) {
      if (level > 1) play.Next(level - 1);
      play.PlayLevel(level);
      const std::string exp = std::to_string(Prefs::GetInt("EXP"));
      bot.WaitForServices([&] { return Score(user) == exp; }, "the server's score of " + user + " to be " + exp);
    }
    EXPECT_EQ(Prefs::GetInt("EXP"), kGameEXP);
  }

  // Next on the last level's screen: level 1 again after the reset, in a new scene whose
  // leaderboard reads the server now. Its opening conversation read, the leaderboard opened from
  // the top bar; waits for its rows to show each name with the whole game's EXP.
  void ExpectOnLeaderboard(bot::Bot& bot, bot::Playthrough& play, const std::vector<std::string>& names) {
    play.Next(8);
    bot.WaitUntil([&] { return bot.DialogueShown(); }, 1.0, "the level's conversation");
    bot.FinishDialogue();
    bot::Bot::Doing reading(bot, "reading the leaderboard");
    bot.TapWidget("LeaderboardButton");
    const std::string score = std::to_string(kGameEXP);
    for (const std::string& name : names) {
      try {
        bot.WaitForServices([&] { return RowShows(name, score); }, "a leaderboard row \"" + name + " " + score + "\"");
      } catch (const bot::BotFailure& failure) {
        throw bot::BotFailure(std::string(failure.what()) + "; the rows: " + Rows());
      }
    }
  }

  static std::string Rows() {
    std::string rows;
    if (Leaderboard* board = Leaderboard::Instance.GetOrNull())
      for (const auto& row : board->_Entries)
        if (LeaderboardEntry* entry = row.GetOrNull(); entry && entry->UserName && entry->Score)
          rows += "\"" + entry->UserName->GetText() + " " + entry->Score->GetText() + "\" ";
    return rows.empty() ? "none" : rows;
  }

  static bool RowShows(const std::string& name, const std::string& score) {
    Leaderboard* board = Leaderboard::Instance.GetOrNull();
    if (!board) return false;
    for (const auto& row : board->_Entries) {
      LeaderboardEntry* entry = row.GetOrNull();
      if (entry && entry->UserName && entry->Score && entry->UserName->GetText() == name &&
          entry->Score->GetText() == score)
        return true;
    }
    return false;
  }

  engine::NullAudioOutput sounds;
};

// Registers and signs in, plays the game, then waits for the second computer to finish and finds
// its score on the leaderboard.
TEST_F(Computer, DISABLED_First) {
  bot::Bot bot(*this);
  bot::Playthrough play(bot);
  try {
    play.OpenMenu();
    Register(bot, kName, kEmail, "Successfully signed up");
    ASSERT_TRUE(bot.Showing("Login"));
    SignIn(bot);
    PlayWholeGame(bot, play);
    Announce(kFirstPlayed, "");

    const auto until = std::chrono::steady_clock::now() + 150s;
    while (!fs::exists(Meeting(kSecondDone))) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the second computer did not finish";
      std::this_thread::sleep_for(50ms);
    }
    std::string second;
    std::ifstream(Meeting(kSecondDone)) >> second;
    ASSERT_FALSE(second.empty());
    ExpectOnLeaderboard(bot, play, {second, kName});
  } catch (const bot::BotFailure& failure) {
    FAIL() << failure.what();
  }
}

// Is refused the first's name, plays the game as the guest the menu named, finds the first's score
// on the leaderboard, goes home and signs in with the first's account.
TEST_F(Computer, DISABLED_Second) {
  bot::Bot bot(*this);
  bot::Playthrough play(bot);
  try {
    play.OpenMenu();
    const std::string guest = Prefs::GetString("UserName");
    ASSERT_NE(guest, kName);
    Register(bot, kName, "rahim@example.com", "Username already exists");
    EXPECT_EQ(Prefs::GetString("UserName"), guest);
    bot.TapWidget("RegisterBackButton");
    bot.TapWidget("LoginBackButton");
    bot.WaitUntil([&] { return bot.Showing("Home"); }, 2.0, "the home panel");
    PlayWholeGame(bot, play);
    ExpectOnLeaderboard(bot, play, {kName, guest});

    bot.TapWidget("CloseLeaderboardButton");
    // The top bar's home button (the level-fail screen has one of the same name).
    engine::GameObject* home = nullptr;
    for (engine::Transform* child : Find("LeaderboardButton")->Parent()->GetTransform().Children())
      if (child->GetGameObject().Name() == "HomeButton") home = &child->GetGameObject();
    ASSERT_NE(home, nullptr);
    bot.TapWidget(*home);
    bot.WaitUntil([&] { return bot.Game().World().Find("SignInButton", true) && bot.Showing("Home"); }, 15.0,
                  "the menu's home panel");
    bot.TapWidget("SignInButton");
    SignIn(bot);
    Announce(kSecondDone, guest);
  } catch (const bot::BotFailure& failure) {
    FAIL() << failure.what();
  }
}

}  // namespace
