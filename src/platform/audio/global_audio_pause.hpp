#pragma once

namespace wy {

class LineRecord;

// Who holds the global audio pause. The player's sound switch outlives scene loads; the pause
// at the end of a match is released when the arena is left or reloaded.
enum class PauseHolder { Player, MatchEnd };

// The global audio pause: while held, every playing source is paused and a source started
// now starts paused. Game time is unaffected. Changes are recorded as platform effects.
class GlobalAudioPause {
 public:
  explicit GlobalAudioPause(LineRecord& events) : events_(events) {}

  void set(bool on, PauseHolder holder = PauseHolder::Player);
  bool paused() const { return player_ || match_end_; }
  bool held_by(PauseHolder holder) const { return holder == PauseHolder::Player ? player_ : match_end_; }

 private:
  LineRecord& events_;
  bool player_ = false;
  bool match_end_ = false;
};

}  // namespace wy
