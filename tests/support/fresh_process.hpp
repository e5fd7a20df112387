#pragma once

namespace wy::test {

// Runs every test of the program between two calls of reset: before its fixture is made and
// after it is gone, so each test starts as a fresh process would and leaves nothing behind.
int run_tests_in_fresh_process(int argc, char** argv, void (*reset)());

}  // namespace wy::test
