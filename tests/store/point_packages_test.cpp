/*
 * Checks the buying of point packages from the catalogue to the stored points, by counting frames
 * against a scripted store. After a scene load, the first frame asks the store to initialise and
 * the second brings its answer. A purchase is granted on the frame after the call and confirmed on
 * the one after that, so the frame counts in the tests choose the moment being examined. The
 * store's state outlives an engine, which lets one test replace the engine between the grant and
 * the confirmation.
 */
#include "store/point_packages.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "support/temp_folder.hpp"

namespace wy::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// A scene that holds the controller, as the selection screen's purchase panel does.
class PointPackages : public ::testing::Test {
 protected:
  PointPackages() { start_life(); }

  // One run of the game: a fresh engine over the data folder (in memory without one); the
  // store itself lives on, as a phone's store does.
  void start_life(const std::filesystem::path& folder = {}) {
    // The old engine goes first: emplace evaluates its arguments before it destroys the old value,
    // so without this the new settings would open the folder while the old engine still held its
    // own.
    engine.reset();
    IAPController::reset_process_state();
    scripted_purchasing().game_restarted();
    // The scene's builder runs on each load of "Selection" and points controller at the new
    // component, so a test can go on using the field after a reload or a new life.
    engine.emplace(
        SceneList{SceneEntry{"Selection", [this](Engine& e) { controller = &e.create("IAP").add<IAPController>(); }}},
        folder.empty() ? nullptr : std::make_unique<StoredSettings>(folder, nullptr));
    // Loading runs no frame, so a test can still swap the store or script its first answer before
    // the game asks.
    engine->load_scene_now("Selection");
  }

  int pending() { return engine->settings().get_int(names::keys::Totallscore); }
  // Each call builds a new vector, so a reference from log().back() holds only within the
  // expression that makes it.
  std::vector<std::string> log() { return {engine->log().recent().begin(), engine->log().recent().end()}; }
  std::vector<std::string> events() { return {engine->events().recent().begin(), engine->events().recent().end()}; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->run_frame();
  }

  std::optional<Engine> engine;
  // Null until the scene first loads, and stale between engine.reset() and the next load.
  IAPController* controller = nullptr;
};

// Records the catalogue the game hands over and never answers.
class CataloguePeek : public Purchasing {
 public:
  // The caller's catalogue must outlive every call of initialize, which writes through this
  // reference.
  explicit CataloguePeek(Catalogue& seen) : seen_(seen) {}
  void initialize(StoreListener&, const Catalogue& catalogue) override { seen_ = catalogue; }

 private:
  Catalogue& seen_;
};

TEST_F(PointPackages, TheCatalogueNamesEveryPackageForBothStoresAsConsumables) {
  Catalogue seen;
  install_purchasing(std::make_unique<CataloguePeek>(seen));
  frames(1);
  struct Row {
    const char* id;
    const char* app_store;
    const char* google_play;
  };
  const Row expected[] = {
      {"package1", "basicpackage", "straterpack"},   {"package2", "starterpackage", "extremepack"},
      {"package3", "propackage", "gamerpack"},       {"package4", "megaPackage", "gamerpack"},
      {"package5", "extremepackage", "gamerpack"},   {"package6", "Gamerpackage", "gamerpack"},
      {"package7", "Megagamerpackage", "gamerpack"},
  };
  // Fatal on a mismatch, because the loop indexes the products by the table's rows; the order has
  // to match too.
  ASSERT_EQ(seen.products().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].id);
    const ProductDefinition& product = seen.products()[i];
    EXPECT_EQ(product.id, expected[i].id);
    EXPECT_EQ(product.type, ProductType::Consumable);
    EXPECT_EQ(product.store_ids,
              (std::map<std::string, std::string, std::less<>>{{"AppleAppStore", expected[i].app_store},
                                                               {"GooglePlay", expected[i].google_play}}));
  }
}

TEST_F(PointPackages, BuyingBeforeTheStoreHasAnsweredStartsNothing) {
  frames(1);  // the scene's first frame asks; the store answers on the next
  controller->buy1();
  frames(3);
  // Both lists are matched whole, so a refused purchase that was queued and started once the store
  // answered would show up here.
  EXPECT_THAT(log(), ElementsAre("BuyProductID FAIL. Not initialized.", "OnInitialized: PASS"));
  EXPECT_THAT(events(), ElementsAre("store initialised"));
  EXPECT_EQ(pending(), 0);
}

// Every award adds to the pending points: 300 unbanked points survive each package.
TEST_F(PointPackages, EachPackageAddsItsPointsToThePendingPoints) {
  struct Case {
    void (*buy)(IAPController&);
    const char* id;
    int points;
  };
  const Case cases[] = {
      {[](IAPController& c) { c.buy1(); }, "package1", 500},   {[](IAPController& c) { c.Buy2(); }, "package2", 1000},
      {[](IAPController& c) { c.Buy3(); }, "package3", 2000},  {[](IAPController& c) { c.Buy4(); }, "package4", 3000},
      {[](IAPController& c) { c.Buy5(); }, "package5", 4000},  {[](IAPController& c) { c.Buy6(); }, "package6", 20000},
      {[](IAPController& c) { c.Buy7(); }, "package7", 40000},
  };
  frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Set anew for each package so the cases don't add up: package3 must end at 300 + 2000 = 2300,
    // where an award that overwrote would leave 2000.
    engine->settings().set_int(names::keys::Totallscore, 300);
    c.buy(*controller);
    // The request is recorded during the call itself, before another frame runs.
    EXPECT_EQ(events().back(), "store purchase " + std::string(c.id));
    frames(2);  // answered, then confirmed
    EXPECT_EQ(pending(), 300 + c.points);
    EXPECT_THAT(log(), Contains("ProcessPurchase: PASS. Product: '" + std::string(c.id) + "'"));
  }
  EXPECT_THAT(scripted_purchasing().unconfirmed(), IsEmpty());
}

TEST_F(PointPackages, TwoPackagesBeforeAVisitToTheShopBothStayPending) {
  frames(2);
  controller->Buy2();
  controller->buy1();
  frames(2);
  // 1000 + 500, both granted in the same two frames; an award that replaced the other would leave
  // 1000 or 500.
  EXPECT_EQ(pending(), 1500);
}

TEST_F(PointPackages, AProductOutsideTheCatalogueIsRefusedAndAnUnrecognisedPurchaseGrantsNothing) {
  frames(2);
  IAPController::BuyProductID("package8");
  EXPECT_EQ(log().back(),
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  EXPECT_THAT(events(), Not(Contains("store purchase package8")));
  // A store may still report a product the game no longer sells: completed, so it stops coming.
  Purchase unknown;  // built field by field: g++ 12 at -O3 mistakes the braced form for uninitialised
  unknown.product.id = unknown.product.store_id = "package8";
  unknown.transaction_id = "T1";
  // Handed over directly, as the catalogue has no such product to buy.
  EXPECT_EQ(IAPController::ProcessPurchase(unknown), ProcessingResult::Complete);
  EXPECT_EQ(log().back(), "ProcessPurchase: FAIL. Unrecognized product: 'package8'");
  EXPECT_EQ(pending(), 0);
}

TEST_F(PointPackages, AFailedPurchaseLogsTheStoresIdAndItsReasonAndGrantsNothing) {
  frames(2);
  scripted_purchasing().set_next_purchase("UserCancelled");
  controller->buy1();
  frames(2);
  // The log carries the Google Play id that the catalogue gives package1, not the game's own id.
  EXPECT_EQ(log().back(), "OnPurchaseFailed: FAIL. Product: 'straterpack', PurchaseFailureReason: UserCancelled");
  EXPECT_EQ(pending(), 0);
}

TEST_F(PointPackages, AFailedInitialisationIsLoggedAndTheNextSceneWithTheControllerTriesAgain) {
  scripted_purchasing().set_next_initialisation("NoProductsAvailable");
  frames(2);
  EXPECT_EQ(log().back(), "OnInitializeFailed InitializationFailureReason:NoProductsAvailable");
  EXPECT_FALSE(IAPController::IsInitialized());
  // Only the scene is loaded again; the process state is kept, so the new attempt comes from the
  // new controller and not from a reset.
  engine->load_scene_now("Selection");
  frames(2);
  EXPECT_EQ(log().back(), "OnInitialized: PASS");
  EXPECT_TRUE(IAPController::IsInitialized());
}

TEST_F(PointPackages, APurchaseDeliveredAgainAfterAKillIsGrantedOnce) {
  TempFolder folder;
  // The constructor's life kept its settings in memory; this one writes to the folder, so the next
  // life can read the grant back.
  start_life(folder.path());
  frames(2);
  controller->Buy6();
  frames(1);  // granted and saved; the game dies before it confirms
  ASSERT_EQ(pending(), 20000);
  start_life(folder.path());
  frames(2);  // initialised: the store delivers the purchase again
  // Granting the second delivery as well would make this 40000.
  EXPECT_EQ(pending(), 20000);
  EXPECT_THAT(log(), Contains(testing::StartsWith("Purchase already granted: transaction '")));
  frames(1);
  // A repeated delivery must be confirmed too, though it adds nothing, or the store would go on
  // holding it.
  EXPECT_THAT(scripted_purchasing().unconfirmed(), IsEmpty());
}

}  // namespace
}  // namespace wy::test
