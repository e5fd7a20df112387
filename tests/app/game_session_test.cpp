#include "app/game_session.hpp"

#include <gtest/gtest.h>

#include "support/scoped_env.hpp"

namespace wy::app {
namespace {

TEST(DefaultDataDir, FollowsAnAbsoluteXdgDataHomeElseTheHomeFolder) {
  const test::ScopedEnv home("HOME", "/home/ann");
  {
    const test::ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(GameSession::default_data_dir(), "/data/wreckyard");
  }
  // An empty or relative one would move the saves with the working folder.
  for (const char* ignored : {"", "relative/share", "./share"}) {
    const test::ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(GameSession::default_data_dir(), "/home/ann/.local/share/wreckyard") << ignored;
  }
}

}  // namespace
}  // namespace wy::app
