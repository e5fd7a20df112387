#pragma once

#include <ostream>
#include <string>

#include "app/options.hpp"

namespace wy::app {

// Runs a scenario script as a fresh process would: 0 when every expectation held, 1 at the
// first that failed, 2 when the script cannot be read or parsed. Messages go to err, dumps
// to out.
int run_scenario(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace wy::app
