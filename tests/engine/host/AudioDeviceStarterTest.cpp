// Opening the sound device off the frame loop: frames go on while the device opens, the output
// is handed over once, and a missing device is one console warning and no output.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/host/AudioDeviceStarter.h"

namespace engine::test {
namespace {

// Polls as the frame loop does until the opening is over; the number of frames it took.
int FramesUntilOpen(AudioDeviceStarter& starter, std::unique_ptr<SdlAudioOutput>& out) {
  for (int frame = 0; frame < 5000; ++frame) {
    if (starter.Poll(out)) return frame;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

TEST(AudioDeviceStarterTest, FramesRunWhileTheDeviceOpensAndItsOutputArrivesOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::promise<void> cardAnswers;
  std::shared_future<void> answered = cardAnswers.get_future().share();
  AudioDeviceStarter starter([answered] {
    answered.wait();  // a slow probe
    return SdlAudioOutput::Open();
  });
  std::unique_ptr<SdlAudioOutput> out;
  for (int frame = 0; frame < 20; ++frame) EXPECT_FALSE(starter.Poll(out)) << "frame " << frame;
  EXPECT_EQ(out, nullptr);
  cardAnswers.set_value();
  EXPECT_GE(FramesUntilOpen(starter, out), 0);
  EXPECT_NE(out, nullptr);
  std::unique_ptr<SdlAudioOutput> again;
  EXPECT_FALSE(starter.Poll(again));
  EXPECT_EQ(again, nullptr);
  out.reset();
  unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDeviceStarterTest, AMissingDeviceIsOneWarningAndSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-card", 1);
  LogCapture log;
  std::unique_ptr<SdlAudioOutput> out;
  {
    AudioDeviceStarter starter;
    ASSERT_GE(FramesUntilOpen(starter, out), 0);
  }
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text.rfind("Sound: no audio", 0), 0u) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("playing silently"), std::string::npos);
  unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDeviceStarterTest, LeavingBeforeTheOpeningIsOverWaitsForIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = false;
  {
    AudioDeviceStarter starter([&opened] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      auto out = SdlAudioOutput::Open();
      opened = out != nullptr;
      return out;
    });
  }
  EXPECT_TRUE(opened);  // the device was opened and closed again, not left to a thread still running
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::test
