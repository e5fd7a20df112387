#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wy {

// What the game asks of an advertising service: interstitials and rewarded videos, each
// checked for readiness before it is shown. Scripts reach it through advertising().
class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual void start(const std::string& publisher_id) = 0;
  virtual bool interstitial_ready() = 0;
  virtual void show_interstitial() = 0;
  virtual void fetch_rewarded() = 0;
  virtual bool rewarded_ready() = 0;
  // finished runs once the video has played to its end; it is the only way a reward is earned.
  virtual void show_rewarded(std::function<void()> finished) = 0;
};

// The headless service: availability is what the script last said ("ads interstitial on"),
// and every request is written to the record of platform effects. A rewarded video plays to
// its end at once.
class ScriptedAdvertising : public Advertising {
 public:
  void set_interstitial_available(bool available) { interstitial_ = available; }
  void set_rewarded_available(bool available) { rewarded_ = available; }

  void start(const std::string& publisher_id) override;
  bool interstitial_ready() override { return interstitial_; }
  void show_interstitial() override;
  void fetch_rewarded() override;
  bool rewarded_ready() override { return rewarded_; }
  void show_rewarded(std::function<void()> finished) override;

 private:
  bool interstitial_ = false;
  bool rewarded_ = false;
};

// The installed service, or the process's ScriptedAdvertising when none is.
Advertising& advertising();
ScriptedAdvertising& scripted_advertising();
// Replaces the service; nullptr goes back to a fresh scripted one (a fresh process state).
void install_advertising(std::unique_ptr<Advertising> service);

}  // namespace wy
