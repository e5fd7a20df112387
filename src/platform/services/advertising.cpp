/*
 * Holds the single installed advertising service, and falls back to a static scripted one while
 * that pointer is empty. The scripted requests go to the current engine's event record, so they
 * need a current engine.
 */
#include "platform/services/advertising.hpp"

#include "platform/core/engine.hpp"

namespace wy {
namespace {

std::unique_ptr<Advertising>& installed() {
  static std::unique_ptr<Advertising> service;
  return service;
}

void record(const char* event) { Engine::current().events().write(event); }

}  // namespace

void ScriptedAdvertising::start(const std::string&) { record("ads started"); }

void ScriptedAdvertising::show_interstitial() { record("ad interstitial shown"); }

void ScriptedAdvertising::fetch_rewarded() { record("ad rewarded fetch"); }

void ScriptedAdvertising::show_rewarded(std::function<void()> finished) {
  record("ad rewarded shown");
  if (finished) finished();
}

ScriptedAdvertising& scripted_advertising() {
  static ScriptedAdvertising scripted;
  return scripted;
}

Advertising& advertising() { return installed() ? *installed() : scripted_advertising(); }

void install_advertising(std::unique_ptr<Advertising> service) {
  installed() = std::move(service);
  // Assigning over the static object clears both availability flags while references already taken
  // from scripted_advertising() stay valid.
  scripted_advertising() = ScriptedAdvertising{};
}

}  // namespace wy
