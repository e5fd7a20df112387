// The test program of an engine-layer folder: every test in a fresh engine process state.
#include "platform/core/process_state.hpp"
#include "support/fresh_process.hpp"

int main(int argc, char** argv) {
  return wy::test::run_tests_in_fresh_process(argc, argv, &wy::reset_platform_process_state);
}
