// Which cloud a break raises: a settled one of its own scene, the first made, while one waits.
#include "destruction/dust_cloud.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy {
namespace {

TEST(DustCloud, ABreakRaisesTheFirstSettledCloudOfItsOwnScene) {
  Engine other{SceneList{}};
  DustCloud::make_settled(other, 2);  // made first, in another engine: never this scene's dust
  Engine engine{SceneList{}};
  DustCloud::make_settled(engine, 3);
  SceneObject& building = engine.create("House");
  SceneObject* first = engine.find("settled dust 1");
  SceneObject* second = engine.find("settled dust 2");
  SceneObject* third = engine.find("settled dust 3");
  ASSERT_TRUE(first && second && third);

  engine.destroy(*second);  // gone at the end of the frame: no longer to be raised
  EXPECT_EQ(&DustCloud::raise(engine, building), first);
  EXPECT_EQ(&DustCloud::raise(engine, building), third) << "the first still settled";
  SceneObject& made = DustCloud::raise(engine, building);
  EXPECT_NE(&made, first);
  EXPECT_NE(&made, second);
  EXPECT_NE(&made, third);
  EXPECT_EQ(&made.engine(), &engine) << "every cloud in the air: a new one";

  for (int frame = 0; frame < 100; ++frame) engine.run_frame();  // all of them settle
  EXPECT_EQ(&DustCloud::raise(engine, building), first);
  EXPECT_EQ(other.find(DustCloud::kName), nullptr);
}

}  // namespace
}  // namespace wy
