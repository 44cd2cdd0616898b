#include "game/hud/TimerManager.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/UIManager.h"

namespace {

// A whole number of at least two digits, as "{0:00}" writes it.
char* PutTwoDigits(char* out, char* end, double whole) {
  if (whole < 10.0) *out++ = '0';
  return std::to_chars(out, end, whole, std::chars_format::fixed, 0).ptr;
}

// "mm:ss" of the whole seconds left; the minutes are not held to two digits. Written into a
// buffer of the caller's so that the per-frame redraw allocates nothing. A time below zero (a
// level started with none) shows as 00:00 until its first frame fails the level.
std::string_view FormatCountdown(float timeRemaining, std::array<char, 64>& buffer) {
  const double t = timeRemaining > 0.0f ? timeRemaining : 0.0;
  char* end = buffer.data() + buffer.size();
  char* out = PutTwoDigits(buffer.data(), end, std::floor(t / 60.0));
  *out++ = ':';
  out = PutTwoDigits(out, end, std::floor(std::fmod(t, 60.0)));
  return {buffer.data(), static_cast<size_t>(out - buffer.data())};
}

}  // namespace

void TimerManager::OnCreate() { Instance = this; }

void TimerManager::StartTimer(float levelTime) {
  _TimerContainer->SetActive(true);
  timeRemaining = levelTime;
  UpdateTimerUI();
}

void TimerManager::UpdateTimer() {
  if (!timerRunning) return;
  timeRemaining -= GetGameObject().GetWorld().GetClock().DeltaTime();
  if (!(timeRemaining > 0.0f)) {
    timeRemaining = 0.0f;
    timerRunning = false;
    UIManager::Instance->LevelFail();
  }
  UpdateTimerUI();
}

void TimerManager::StopTimer() {
  timerRunning = false;
  _TimerContainer->SetActive(false);
  timeRemaining = 0.0f;
  UpdateTimerUI();
}

void TimerManager::UpdateTimerUI() {
  std::array<char, 64> buffer;
  _TimerText->SetText(FormatCountdown(timeRemaining, buffer));
}

void TimerManager::Describe(engine::TypeBuilder<TimerManager>& t) { MV_FIELDS(t, _TimerText, _TimerContainer); }
