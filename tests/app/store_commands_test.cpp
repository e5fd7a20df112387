// store init and store next set what the headless store answers next, once each.
#include "app/scenario/store_commands.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_session.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/purchasing.hpp"
#include "support/recording_store_listener.hpp"

namespace wy::app {
namespace {

using ::testing::ElementsAre;

class StoreCommands : public ::testing::Test {
 protected:
  // Parses one script line with a fresh ParseState and runs its step at once. The ASSERT has to
  // come before std::get<Step>, which throws when the line was refused; a step that succeeds
  // returns nullopt.
  void run(const std::string& line) {
    ParseState state;
    ParsedCommand parsed = parse_command(split_script(line).lines.at(0), state);
    ASSERT_TRUE(std::holds_alternative<Step>(parsed)) << std::get<std::string>(parsed);
    ScenarioContext context(session, out);
    EXPECT_EQ(std::get<Step>(parsed)(context), std::nullopt);
  }
  // Gives the parser's message without running a step. An accepted line yields "parsed", so a
  // comparison with an expected message fails readably.
  std::string error(const std::string& line) {
    ParseState state;
    ParsedCommand parsed = parse_command(split_script(line).lines.at(0), state);
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "parsed";
  }
  void initialise() {
    purchasing().initialize(listener, catalogue);
    session.engine().run_frame();
  }
  // Dereferences listener.store and the found product, so a successful initialise with package1 in
  // the catalogue has to come first.
  void buy() {
    listener.store->initiate_purchase(*listener.store->find_product("package1"));
    session.engine().run_frame();
  }

  GameSession session{Options{}, GameSession::FreshDataFolder{}};
  std::ostringstream out;
  test::RecordingStoreListener listener;
  Catalogue catalogue;

  void SetUp() override { catalogue.add_product("package1", ProductType::Consumable, {}); }
};

// Two initialises and three purchases give five recorded calls. The ordered failure hits the first
// of each kind and the repeat goes through; the last purchase shows that an explicit ok gives the
// same answer as no order at all.
TEST_F(StoreCommands, EachOutcomeHoldsForTheNextAnswerOnly) {
  run("store init fail AppNotKnown");
  initialise();
  initialise();
  run("store next fail PaymentDeclined");
  buy();
  buy();
  run("store next ok");
  buy();
  EXPECT_THAT(listener.calls, ElementsAre("initialise failed AppNotKnown", "initialised",
                                          "failed package1 PaymentDeclined", "process package1", "process package1"));
}

// A quoted reason is refused as a wrong form, not reported as an unknown reason.
TEST_F(StoreCommands, BadOutcomesAreParseErrors) {
  EXPECT_EQ(error("store next fail Misclick"), "store next: unknown failure reason 'Misclick'");
  EXPECT_EQ(error("store init fail UserCancelled"), "store init: unknown failure reason 'UserCancelled'");
  EXPECT_EQ(error("store init maybe"), "store init expects ok, or fail and a reason");
  EXPECT_EQ(error("store next ok now"), "store next expects ok, or fail and a reason");
  EXPECT_EQ(error("store next fail \"UserCancelled\""), "store next expects ok, or fail and a reason");
}

}  // namespace
}  // namespace wy::app
