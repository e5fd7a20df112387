#include "support/fresh_process.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wy::test {
namespace {

// A listener, not a fixture: gtest calls it around every test, plain TEST()s included, before
// the fixture is constructed and after it is destroyed.
class FreshProcess : public ::testing::EmptyTestEventListener {
 public:
  explicit FreshProcess(void (*reset)()) : reset_(reset) {}
  void OnTestStart(const ::testing::TestInfo&) override { reset_(); }
  void OnTestEnd(const ::testing::TestInfo&) override { reset_(); }

 private:
  void (*reset_)();
};

}  // namespace

int run_tests_in_fresh_process(int argc, char** argv, void (*reset)()) {
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess(reset));
  return RUN_ALL_TESTS();
}

}  // namespace wy::test
