#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/build_name.hpp"
#include "app/headless_run.hpp"
#include "app/options.hpp"
#include "app/scenario/runner.hpp"
#include "app/screenshot.hpp"
#include "app/windowed_run.hpp"

int main(int argc, char** argv) {
  using namespace wy::app;
  const ParsedOptions parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "wreckyard: " << parsed.error << "\n" << usage();
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::cout << usage();
    return 0;
  }
  if (options.version) {
    std::cout << "wreckyard " << build_name() << "\n";
    return 0;
  }
  try {
    if (options.script) return run_scenario(options, std::cout, std::cerr);
    if (options.screenshot) return run_screenshot(options, std::cout, std::cerr);
    if (!options.headless) {
      if (const auto status = run_windowed(options, std::cout, std::cerr)) return *status;
      if (options.windowed || options.fullscreen) return 1;
      std::cout << "wreckyard: playing a demo match headless instead, from the main menu, the built-in driver "
                   "at the wheel\n";
      Options demo = options;
      demo.autopilot = true;
      return run_headless(demo, std::cout);
    }
    return run_headless(options, std::cout);
  } catch (const std::invalid_argument& e) {
    std::cerr << "wreckyard: " << e.what() << "\n" << usage();
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "wreckyard: " << e.what() << "\n";
    return 1;
  }
}
