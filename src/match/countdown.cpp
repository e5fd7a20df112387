#include "match/countdown.hpp"

#include <cstdio>

#include "platform/core/engine.hpp"

namespace wy {

bool TimeRequiredScript::islevelfailed = false;

std::string TimeRequiredScript::format_clock(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  return text;
}

void TimeRequiredScript::update() {
  if (!islevelfailed) {
    time -= engine().time().delta_time;
    minutes = time2 / 60;
    seconds = time2 % 60;
  }
  if (time2 < 0) {
    end_match();
    return;
  }
  if (islevelfailed) return;
  time2 = static_cast<int>(time);  // truncation toward zero: -0.9 gives 0
  // The text changes once a second; formatting it every frame cost more than the rest of the clock.
  if (minutes != shown_minutes || seconds != shown_seconds) {
    timerLabel->text = format_clock(minutes, seconds);
    shown_minutes = minutes;
    shown_seconds = seconds;
  }
  if (time2 < 0) end_match();
}

void TimeRequiredScript::end_match() {
  if (islevelfailed) return;
  islevelfailed = true;
  levelfailedtext->set_active(true);
  engine().audio_pause().set(true, PauseHolder::MatchEnd);
}

void TimeRequiredScript::on_destroy() { engine().audio_pause().set(false, PauseHolder::MatchEnd); }

}  // namespace wy
