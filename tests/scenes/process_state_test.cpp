// Every process-wide value, set as a run leaves it, is back at its start value after the one
// reset that sessions and tests share.
#include "scenes/process_state.hpp"

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "destruction/buildings.hpp"
#include "match/countdown.hpp"
#include "menus/selection.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/advertising.hpp"
#include "platform/services/device.hpp"
#include "platform/services/games_service.hpp"
#include "platform/services/purchasing.hpp"
#include "scenes/scene_list.hpp"
#include "store/point_packages.hpp"
#include "support/idle_controller.hpp"
#include "support/player_truck.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {
namespace {

// Its type differs from RecordingDevice, so the cast after the reset can tell the two apart: while
// this device is installed the cast gives null, and a reset that left it in place would fail the
// check.
class SilentDevice : public Device {
 public:
  void vibrate() override {}
  void open_url(const std::string&) override {}
  void quit() override {}
};

// A store that has nothing to sell, as handed over when the store's start-up succeeded.
class EmptyStore : public StoreController, public StoreExtensions {
 public:
  const Product* find_product(std::string_view) const override { return nullptr; }
  void initiate_purchase(const Product&) override {}
  void confirm_pending_purchase(const std::string&) override {}
};

TEST(ProcessState, OneResetPutsEveryProcessWideValueBack) {
  Engine engine{SceneList{}};
  register_idle_controller(engine);
  const PlayerTruck rig = make_player_truck(engine);
  add_player_swing(engine, rig.truck);
  engine.create("IAP").add<IAPController>();
  engine.create("DataHandler").add<DataHandler>();
  engine.create("DataHandler1").add<DataHandler1>();
  engine.run_frame();  // the truck and its swing register, the store is asked
  engine.run_frame();  // and answers
  // These stop the test at once, because an instance that never registered would also be empty
  // after the reset, and its check below would then prove nothing.
  ASSERT_TRUE(IAPController::IsInitialized());
  ASSERT_TRUE(DataHandler::_instance);
  ASSERT_TRUE(DataHandler1::_instance);
  ASSERT_TRUE(scoremanager::_instance);
  ASSERT_TRUE(Player::_instance);
  ASSERT_TRUE(physicsoverlap1::_instace);
  // No match is played here, so such values are written directly. The flag true, the count 2 and
  // the joystick's 0.5 and -0.25 differ from the false and zeros expected below, so one that the
  // reset missed shows up.
  TimeRequiredScript::islevelfailed = true;
  Explosion2::count1 = 2;
  scenes::options().match_seconds = 5.0f;
  HVal = 0.5f;
  Vval = -0.25f;
  screen_size() = {800, 600};
  install_device(std::make_unique<SilentDevice>());
  install_advertising(std::make_unique<ScriptedAdvertising>());
  install_games_service(std::make_unique<ScriptedGamesService>());
  install_purchasing(std::make_unique<ScriptedPurchasing>());
  EmptyStore store;
  // EmptyStore implements both interfaces, so one object is passed as the controller and as the
  // extensions.
  IAPController::OnInitialized(store, store);
  ASSERT_TRUE(IAPController::IsInitialized());
  ASSERT_TRUE(DataHandler::_instance);
  ASSERT_TRUE(DataHandler1::_instance);

  // The engine is still in scope here, so its destruction cannot be what empties the instances
  // checked below.
  scenes::reset_process_state();

  EXPECT_FALSE(scoremanager::_instance);
  EXPECT_FALSE(Player::_instance);
  EXPECT_FALSE(physicsoverlap1::_instace);
  EXPECT_FALSE(TimeRequiredScript::islevelfailed);
  EXPECT_FALSE(IAPController::IsInitialized());
  EXPECT_FALSE(DataHandler::_instance);
  EXPECT_FALSE(DataHandler1::_instance);
  EXPECT_EQ(DataHandler::carSel, 0);
  EXPECT_EQ(DataHandler1::carSel, 0);
  EXPECT_EQ(Explosion2::count1, 0);
  // Compared with freshly built options instead of a number, so a changed default needs no change
  // here.
  EXPECT_EQ(scenes::options().match_seconds, scenes::SceneOptions{}.match_seconds);
  EXPECT_EQ(HVal, 0.0f);
  EXPECT_EQ(Vval, 0.0f);
  EXPECT_EQ(screen_size(), kReferenceScreenSize);
  EXPECT_NE(dynamic_cast<RecordingDevice*>(&device()), nullptr) << "the recording device is back";
  // The service installed above has the scripted type too, so a cast could not tell it from the
  // shared one. Comparing addresses does, and the same holds for the games service and purchasing.
  EXPECT_EQ(&advertising(), &scripted_advertising());
  EXPECT_EQ(&games_service(), &scripted_games_service());
  EXPECT_EQ(&purchasing(), &scripted_purchasing());
  EXPECT_FALSE(IAPController::IsInitialized());
  EXPECT_FALSE(DataHandler::_instance);
  EXPECT_FALSE(DataHandler1::_instance);
  EXPECT_EQ(DataHandler::carSel, 0);
  EXPECT_EQ(DataHandler1::carSel, 0);
}

}  // namespace
}  // namespace wy::test
