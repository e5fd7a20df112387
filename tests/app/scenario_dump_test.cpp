// A script's dump is one JSON line whatever bytes the game holds.
#include "app/scenario/dump.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy::app {
namespace {

// The lone byte 0xEB is not valid UTF-8, and nlohmann's dump() throws on such a string by default.
// dump_state must therefore have replaced it beforehand with the four characters \xeb, in setting
// keys as well as in values, names, tags and both records.
TEST(ScenarioDump, BytesThatAreNotUtf8AreEscapedNotThrown) {
  Engine engine{SceneList{{"Arena", [](Engine&) {}}}};
  engine.load_scene_now("Arena");
  const std::string latin1 = "Zo\xeb";
  engine.settings().set_string("Playername", latin1);
  engine.settings().set_int("key " + latin1, 3);
  SceneObject& truck = engine.create("truck " + latin1);
  truck.set_tag("tag " + latin1);
  engine.log_line("quoted " + latin1);
  engine.events().write("event " + latin1);

  std::string line;
  ASSERT_NO_THROW(line = dump_state(engine).dump());
  const nlohmann::json dump = nlohmann::json::parse(line);
  EXPECT_EQ(dump["settings"]["Playername"], "Zo\\xeb");
  EXPECT_EQ(dump["settings"]["key Zo\\xeb"], 3);
  // The truck was created last, so it is expected at the end of the list.
  EXPECT_EQ(dump["objects"].back()["name"], "truck Zo\\xeb");
  EXPECT_EQ(dump["objects"].back()["tag"], "tag Zo\\xeb");
  EXPECT_EQ(dump["log"].back(), "quoted Zo\\xeb");
  EXPECT_EQ(dump["events"].back(), "event Zo\\xeb");
}

}  // namespace
}  // namespace wy::app
