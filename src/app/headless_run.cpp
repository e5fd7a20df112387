#include "app/headless_run.hpp"

#include <chrono>
#include <iomanip>

#include "app/game_session.hpp"
#include "app/interrupt.hpp"
#include "app/match_series.hpp"
#include "app/tally_report.hpp"
#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "platform/ui/button.hpp"
#include "scenes/scene_list.hpp"
#include "truck/autopilot.hpp"

namespace wy::app {
namespace {

void print_summary(Engine& engine, long long frames, double wall_seconds, std::ostream& out) {
  // The game time played is the end of the last frame: its start plus its length.
  const double game_seconds = frames > 0 ? engine.time().time + engine.time().delta_time : 0.0;
  out << "scene " << engine.active_scene_name() << ": " << frames << " frames, " << std::fixed << std::setprecision(2)
      << game_seconds << " s of game time in " << wall_seconds << " s\n";
  if (const auto& manager = scoremanager::_instance) {
    out << "score " << manager->score << "; rivals";
    for (int n = 0; n < 4; ++n) out << " " << manager->rival_score(n);
    out << "\n";
    write_tally(engine, out);
  }
  if (SceneObject* clock = engine.find("timerLabel"); clock != nullptr && clock->get<Text>() != nullptr)
    out << "clock " << clock->get<Text>()->text << (TimeRequiredScript::islevelfailed ? ", match over" : "") << "\n";
  out << engine.log().total_written() << " log lines, " << engine.events().total_written() << " events\n";
}

}  // namespace

void start_autopilot(Engine& engine) {
  const std::string start = button_action("GameManager", "Gameplaybuttons", "startok");
  for (Button* button : all_buttons(engine))
    if (button->action() == start && button->live()) button->click();
  Autopilot::switch_all(engine, true);
}

void write_save_problem(Engine& engine, std::ostream& out) {
  if (const std::string problem = engine.settings().save_problem(); !problem.empty())
    out << "stored settings not saved: " << problem << "\n";
}

int run_headless(const Options& options, std::ostream& out) {
  if (options.autopilot && !options.run_seconds) return run_match_series(options, out);
  GameSession session(options);
  if (!session.load_first_scene(options)) return 2;
  Engine& engine = session.engine();
  if (options.autopilot) start_autopilot(engine);

  constexpr double kAfterMatchSeconds = 5.0;
  const double seconds = options.run_seconds.value_or(scenes::options().match_seconds + kAfterMatchSeconds);
  const long long frames = frames_in(seconds);

  long long played = 0;
  const auto began = std::chrono::steady_clock::now();
  {
    InterruptGuard guard;
    for (; played < frames && !InterruptGuard::interrupted() && !engine.quit_requested(); ++played) session.run_frame();
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;

  engine.settings().flush();
  print_summary(engine, played, wall.count(), out);
  write_save_problem(engine, out);
  return 0;
}

}  // namespace wy::app
