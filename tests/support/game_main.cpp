// The test program of a game folder: every test in a fresh process state, the game's and the
// engine layer's.
#include "scenes/process_state.hpp"
#include "support/fresh_process.hpp"

int main(int argc, char** argv) {
  return wy::test::run_tests_in_fresh_process(argc, argv, &wy::scenes::reset_process_state);
}
