// Long plays under the sanitizers, with the frame invariants checked after every frame:
//   wreckyard_soak matches SCENE COUNT [MATCH_SECONDS]   whole matches with the driver, seeds 1, 2, …
//   wreckyard_soak monkey FRAMES [SEED]                 random presses, text and stick over every scene
// Exits 1 at the first broken invariant, or when memory grows from match to match.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/game_session.hpp"
#include "app/headless_run.hpp"
#include "app/match_series.hpp"
#include "match/countdown.hpp"
#include "scenes/scene_list.hpp"
#include "soak/invariants.hpp"
#include "soak/monkey.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace wy;

template <class T>
std::optional<T> number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int broken(const std::string& what) {
  std::cerr << "soak: " << what << "\n";
  return 1;
}

// Heap growth allowed from the second match's end to the last's: a leak of a few objects a
// match adds up to far more over thirty.
constexpr std::size_t kHeapGrowthAllowed = 8u << 20;

// Now and then the monkey is sent to the scene it has seen least, so a long run sees them all
// however its presses go.
constexpr long long kDeepLinkFrames = 10'000;

std::string least_visited(const Engine& engine, const std::map<std::string, long long>& visits) {
  std::string least;
  long long fewest = -1;
  for (const auto& scene : engine.scenes()) {
    const auto seen = visits.find(scene.name);
    const long long count = seen == visits.end() ? 0 : seen->second;
    if (fewest < 0 || count < fewest) {
      fewest = count;
      least = scene.name;
    }
  }
  return least;
}

int soak_matches(const std::string& scene, int count, float match_seconds) {
  app::Options options;
  options.headless = true;
  options.scene = scene;
  options.match_seconds = match_seconds;
  app::GameSession session(options, app::GameSession::FreshDataFolder{});
  Engine& engine = session.engine();
  soak::FrameInvariants invariants;
  std::size_t heap_after_first = 0;
  long long frames = 0;
  for (int match = 1; match <= count; ++match) {
    engine.random().set_seed(static_cast<std::uint64_t>(match));
    if (!engine.load_scene_now(scene)) return broken("no scene '" + scene + "' in the build");
    app::start_autopilot(engine);
    const long long limit = app::frames_in(match_seconds + 60.0);
    long long played = 0;
    // Until the clock runs out there are no results to look for among the city's objects.
    bool shown = false;
    for (; played < limit && !shown; ++played, ++frames) {
      if (TimeRequiredScript::islevelfailed) app::press_ok_when_shown(engine);
      session.run_frame();
      if (std::string rule = invariants.check(engine); !rule.empty()) return broken(rule);
      shown = TimeRequiredScript::islevelfailed && app::shown_results(engine) != nullptr;
    }
    if (played == limit) return broken("match " + std::to_string(match) + " never reached its results");
    const std::size_t heap = soak::heap_in_use();
    std::cout << "match " << match << " of " << scene << ": " << played << " frames, heap " << (heap >> 10) << " KiB"
              << std::endl;  // a long run shows its progress
    if (match == 2) heap_after_first = heap;
    if (match > 2 && heap > heap_after_first + kHeapGrowthAllowed)
      return broken("the heap grew by " + std::to_string((heap - heap_after_first) >> 10) + " KiB since match 2");
  }
  std::cout << count << " matches of " << scene << ", " << frames << " frames: every invariant held\n";
  return 0;
}

int soak_monkey(long long frames, std::uint64_t seed) {
  wy::test::TempFolder data;
  app::Options options;
  options.headless = true;
  options.data_dir = data.path().string();
  soak::FrameInvariants invariants;
  soak::Monkey monkey(seed);
  std::map<std::string, long long> visits;
  long long played = 0;
  int sessions = 0;
  long long loads_seen = 0;
  while (played < frames) {
    // A quit from the menu ends the game; the player starts it again on the same data.
    app::GameSession session(options);
    ++sessions;
    Engine& engine = session.engine();
    engine.random().set_seed(seed + static_cast<std::uint64_t>(sessions));
    if (!session.load_first_scene(options)) return broken("the launch scene did not load");
    for (; played < frames && !engine.quit_requested(); ++played) {
      if (played > 0 && played % kDeepLinkFrames == 0) {
        engine.set_paused(false);  // as every way out of a paused match does
        engine.load_scene(least_visited(engine, visits));
      }
      monkey.play(engine);
      session.run_frame();
      if (std::string rule = invariants.check(engine); !rule.empty()) return broken(rule);
      if (invariants.scene_loads() != loads_seen) {
        loads_seen = invariants.scene_loads();
        monkey.scene_loaded(engine);
        ++visits[engine.active_scene_name()];
      }
    }
  }
  std::cout << "monkey: " << played << " frames in " << sessions << " sessions, " << monkey.presses() << " presses, "
            << monkey.texts() << " texts typed; scenes visited:";
  for (const auto& [scene, count] : visits) std::cout << " " << scene << " " << count;
  std::cout << "\nevery invariant held\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage =
      "usage: wreckyard_soak matches SCENE COUNT [MATCH_SECONDS]\n"
      "       wreckyard_soak monkey FRAMES [SEED]\n";
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args.size() <= 4 && args[0] == "matches") {
    const auto count = number<int>(args[2]);
    const auto seconds = args.size() == 4 ? number<int>(args[3]) : std::optional<int>(470);
    if (count && *count > 0 && seconds && app::match_seconds_in_range(*seconds))
      return soak_matches(args[1], *count, static_cast<float>(*seconds));
  }
  if (args.size() >= 2 && args.size() <= 3 && args[0] == "monkey") {
    const auto frames = number<long long>(args[1]);
    const auto seed = args.size() == 3 ? number<std::uint64_t>(args[2]) : std::optional<std::uint64_t>(1);
    if (frames && *frames > 0 && seed) return soak_monkey(*frames, *seed);
  }
  std::cerr << usage;
  return 2;
}
