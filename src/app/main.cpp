#include <iostream>
#include <string>
#include <vector>

#include "app/headless_run.hpp"
#include "app/options.hpp"
#include "app/scenario/runner.hpp"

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
    std::cout << "wreckyard " << WRECKYARD_VERSION << "\n";
    return 0;
  }
  try {
    if (options.script) return run_scenario(options, std::cout, std::cerr);
    if (!options.headless)
      std::cout << "wreckyard: this build has no window yet; playing the arena headless instead\n";
    return run_headless(options, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "wreckyard: " << e.what() << "\n";
    return 1;
  }
}
