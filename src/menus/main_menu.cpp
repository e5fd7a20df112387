/*
 * Runs the main menu: start() brings the name field and switches in line with the stored state,
 * update() enforces the name and rate-us rules each frame, and Btnclick() sends each button's name
 * to its action. Settings are the shared state, so a button often only has to change a key for the
 * next frame to act on it. The two switch counters must agree with what they control, since each
 * press works from the counter alone.
 */
#include "menus/main_menu.hpp"

#include "match/stored_keys.hpp"
#include "menus/rewarded_video.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"
#include "platform/services/device.hpp"
#include "platform/services/games_service.hpp"

namespace wy {
namespace {

// What "notsave" makes of the rate-us panel each frame: 2 shows it, 1, 3 and 5 hide it.
enum class RatePrompt { Show, Hide, Leave };
RatePrompt rate_prompt(int notsave) {
  switch (notsave) {
    case 2:
      return RatePrompt::Show;
    case 1:
    case 3:
    case 5:
      return RatePrompt::Hide;
    // Other values leave the panel as it was, so this does not undo a change made elsewhere.
    default:
      return RatePrompt::Leave;
  }
}

}  // namespace

// The name field has to be filled before the first update(), because keep_a_name() overwrites the
// stored name whenever the field is empty.
void MenuManager::start() {
  show_stored_name();
  start_services();
  show_switches();
  start_sequence(soundon());
}

void MenuManager::update() {
  keep_a_name();
  show_rate_prompt();
}

void MenuManager::start_services() {
  GamesService& games = games_service();
  games.activate();
  // The menu does not wait for sign-in and ignores its result.
  games.sign_in([](bool) {});
  Advertising& ads = advertising();
  ads.start(kPublisherId);
  ads.fetch_rewarded();
}

void MenuManager::show_stored_name() {
  const std::string stored = engine().settings().get_string(names::keys::Playername);
  input->set_text_quietly(stored == kDefaultName ? std::string() : stored);
  // A name the field would not take (from an older game or a damaged file) is stored as shown.
  if (stored != kDefaultName && input->text() != stored) setname();
}

// The switches show what holds now (the player's own audio pause, "vibration" 1 for off), and
// their counters start there, so the first press flips it rather than repeat it.
void MenuManager::show_switches() {
  // Only the player's own hold counts, so a pause held for another reason does not show the switch
  // as off.
  count1 = engine().audio_pause().held_by(PauseHolder::Player) ? 1 : 0;
  btnsound->sprite = count1 == 1 ? sounoff : sound;
  count = engine().settings().get_int(names::keys::vibration) == 1 ? 1 : 0;
  BTN->sprite = count == 1 ? vibarate : secoundimage;
}

Sequence MenuManager::soundon() {
  // Suspends this sequence only; start() returns and the menu keeps running meanwhile.
  co_await wait_seconds(kSoundDelaySeconds);
  audio->play();
}

void MenuManager::keep_a_name() {
  // The field itself stays empty while the default name goes into the settings.
  if (input->text().empty()) engine().settings().set_string(names::keys::Playername, kDefaultName);
}

void MenuManager::show_rate_prompt() {
  const RatePrompt prompt = rate_prompt(engine().settings().get_int(names::keys::notsave));
  if (prompt != RatePrompt::Leave) rateuspanel->set_active(prompt == RatePrompt::Show);
}

void MenuManager::setname() { engine().settings().set_string(names::keys::Playername, input->text()); }

// Names are matched exactly, including case and odd spellings such as "Seeting"; a name not listed
// here does nothing.
void MenuManager::Btnclick(const std::string& name) {
  StoredSettings& settings = engine().settings();
  if (name == "Play") {
    show_interstitial_if_ready();
    engine().load_scene(names::scenes::Demo);
  } else if (name == "Selection") {
    show_interstitial_if_ready();
    engine().load_scene(names::scenes::Selection);
  } else if (name == "Exit") {
    show_interstitial_if_ready();
    exitpanel->set_active(true);
  } else if (name == "Yes") {
    device().quit();
  } else if (name == "No") {
    exitpanel->set_active(false);
  } else if (name == "Seeting") {
    seetinpanel->set_active(true);
  } else if (name == "seetingcross") {
    seetinpanel->set_active(false);
  } else if (name == "Sound") {
    toggle_sound();
  } else if (name == "VIBRATE") {
    toggle_vibration();
  } else if (name == "Rateus") {
    device().open_url(kStorePage);
  } else if (name == "Rateus1") {
    settings.set_int(names::keys::save, 1);
    if (settings.get_int(names::keys::save) == 1) settings.set_int(names::keys::notsave, 5);
    device().open_url(kStorePage);
  } else if (name == "RateUscross") {
    // The key must change along with the panel: if it stayed at 2, the next update() would show
    // the panel again.
    settings.set_int(names::keys::notsave, 1);
    rateuspanel->set_active(false);
  } else if (name == "MoreGames") {
    device().open_url(kMakersGames);
  } else if (name == "Policy") {
    device().open_url(kPrivacyPolicy);
  } else if (name == "Leaderboard") {
    games_service().show_leaderboard();
  } else if (name == "Watchvideo") {
    watch_rewarded_video();
  }
}

void MenuManager::toggle_sound() {
  // The test sees the value before the increment. From 0, a press pauses and leaves 1; the next
  // sees 1, releases the player's pause and resets the counter to 0.
  if (count1++ == 0) {
    engine().audio_pause().set(true, PauseHolder::Player);
    btnsound->sprite = sounoff;
  } else {
    engine().audio_pause().set(false, PauseHolder::Player);
    btnsound->sprite = sound;
    count1 = 0;
  }
}

void MenuManager::toggle_vibration() {
  StoredSettings& settings = engine().settings();
  ++count;
  // Stores 1 first and puts 0 back only when the counter reaches 2. From count 0, one press gives
  // count 1 and key 1; the next gives count 2, which resets both to 0.
  settings.set_int(names::keys::vibration, 1);
  if (count == 2) {
    BTN->sprite = secoundimage;
    count = 0;
    settings.set_int(names::keys::vibration, 0);
  } else if (count == 1) {
    BTN->sprite = vibarate;
  }
}

void MenuManager::show_interstitial_if_ready() {
  Advertising& ads = advertising();
  if (ads.interstitial_ready()) ads.show_interstitial();
}

}  // namespace wy
