#include "platform/services/purchasing.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/purchase_journal.hpp"
#include "platform/storage/stored_settings.hpp"
#include "support/recording_store_listener.hpp"
#include "support/temp_folder.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One life of the game: an engine over the settings of the data folder (in memory without one).
class PurchasingTest : public ::testing::Test {
 protected:
  PurchasingTest() {
    catalogue.add_product("package1", ProductType::Consumable,
                          {{"AppleAppStore", "basicpackage"}, {"GooglePlay", "straterpack"}});
    catalogue.add_product("package9", ProductType::Consumable, {{"AppleAppStore", "applesonly"}});
    start_life();
  }

  void start_life(const std::filesystem::path& folder = {}) {
    engine.reset();
    listener = RecordingStoreListener{};
    scripted_purchasing().game_restarted();
    engine.emplace(SceneList{SceneEntry{"Test", [](Engine&) {}}},
                   folder.empty() ? nullptr : std::make_unique<StoredSettings>(folder, nullptr));
    engine->load_scene_now("Test");
  }

  void initialise() {
    purchasing().initialize(listener, catalogue);
    engine->run_frame();
  }

  // Buys package1 and runs the frame that answers it.
  void buy() {
    listener.store->initiate_purchase(*listener.store->find_product("package1"));
    engine->run_frame();
  }

  std::vector<std::string> events() { return {engine->events().recent().begin(), engine->events().recent().end()}; }

  Catalogue catalogue;
  RecordingStoreListener listener;
  std::optional<Engine> engine;
};

TEST_F(PurchasingTest, InitialisationAnswersOnTheNextFrameWithEachProductUnderThisStoresId) {
  purchasing().initialize(listener, catalogue);
  EXPECT_THAT(listener.calls, IsEmpty());
  engine->run_frame();
  EXPECT_THAT(listener.calls, ElementsAre("initialised"));
  EXPECT_THAT(events(), ElementsAre("store initialised"));
  ASSERT_NE(listener.store, nullptr);
  EXPECT_EQ(listener.store->find_product("package1")->store_id, "straterpack");
  EXPECT_EQ(listener.store->find_product("package9")->store_id, "package9");  // no id for this store
  EXPECT_EQ(listener.store->find_product("straterpack"), nullptr);            // looked up by the game's id
}

TEST_F(PurchasingTest, AFailedInitialisationGivesItsReasonOnceAndTheNextOneSucceeds) {
  scripted_purchasing().set_next_initialisation("PurchasingUnavailable");
  initialise();
  initialise();
  EXPECT_THAT(listener.calls, ElementsAre("initialise failed PurchasingUnavailable", "initialised"));
  EXPECT_THAT(events(), ElementsAre("store initialised"));
}

TEST_F(PurchasingTest, APurchaseIsRecordedAtOnceGrantedOnTheNextFrameAndConfirmedOnTheOneAfter) {
  initialise();
  listener.store->initiate_purchase(*listener.store->find_product("package1"));
  EXPECT_THAT(events(), ElementsAre("store initialised", "store purchase package1"));
  EXPECT_EQ(listener.calls.size(), 1u);
  engine->run_frame();
  EXPECT_THAT(listener.calls, ElementsAre("initialised", "process package1"));
  EXPECT_EQ(scripted_purchasing().unconfirmed().size(), 1u);
  engine->run_frame();
  EXPECT_THAT(scripted_purchasing().unconfirmed(), IsEmpty());
}

TEST_F(PurchasingTest, AFailedPurchaseNamesTheStoresIdAndReasonGrantsNothingAndLeavesNothingBehind) {
  initialise();
  scripted_purchasing().set_next_purchase("UserCancelled");
  buy();
  buy();
  EXPECT_THAT(listener.calls, ElementsAre("initialised", "failed straterpack UserCancelled", "process package1"));
  EXPECT_EQ(engine->settings().get_int("points"), 500);
}

// Killed after the store approved and before it heard the purchase was granted: the next life
// is delivered it again, and grants it only when the disk lacks the first grant.
TEST_F(PurchasingTest, APurchaseRedeliveredAfterAKillIsGrantedExactlyOnce) {
  struct Case {
    const char* name;
    bool grant_reached_disk;
  };
  for (const Case& c : {Case{"killed before the save", false}, Case{"killed after the save", true}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    install_purchasing(nullptr);
    start_life(folder.path());
    initialise();
    buy();  // granted and journaled; the frame's end hands the save over
    if (!c.grant_reached_disk) {
      // The write that was handed over never happened: the next life finds the folder as it was.
      engine.reset();
      std::filesystem::remove(folder.path() / StoredSettings::kFileName);
      std::filesystem::remove(folder.path() / StoredSettings::kBackupName);
    }
    start_life(folder.path());  // a kill: the confirmation due on the next frame never runs
    ASSERT_EQ(scripted_purchasing().unconfirmed().size(), 1u);
    initialise();
    EXPECT_EQ(engine->settings().get_int("points"), 500);
    const std::vector<std::string> granted = c.grant_reached_disk
                                                 ? std::vector<std::string>{"initialised"}
                                                 : std::vector<std::string>{"initialised", "process package1"};
    EXPECT_EQ(listener.calls, granted);
    engine->run_frame();
    EXPECT_THAT(scripted_purchasing().unconfirmed(), IsEmpty());
    start_life(folder.path());
    initialise();
    EXPECT_EQ(engine->settings().get_int("points"), 500);
    engine.reset();
  }
}

// Another game holds the folder, so nothing this one grants reaches the disk.
TEST_F(PurchasingTest, AGrantThatCouldNotBeSavedStaysForTheStoreToDeliverAgain) {
  TempFolder folder;
  const StoredSettings other_game(folder.path(), nullptr);
  start_life(folder.path());
  initialise();
  buy();
  engine->run_frame();
  EXPECT_EQ(scripted_purchasing().unconfirmed().size(), 1u);
  EXPECT_THAT(engine->log().recent().back(), testing::HasSubstr("left for the store to deliver again"));
  engine.reset();
}

// A store that calls back twice for one purchase, before the game confirmed it or after.
TEST_F(PurchasingTest, ADuplicateCallbackIsGrantedOnce) {
  initialise();
  buy();
  ASSERT_EQ(scripted_purchasing().unconfirmed().size(), 1u);
  const Purchase purchase = scripted_purchasing().unconfirmed().front();
  deliver_purchase(listener, *listener.store, purchase);  // again before the confirmation
  engine->run_frame();
  EXPECT_THAT(scripted_purchasing().unconfirmed(), IsEmpty());
  deliver_purchase(listener, *listener.store, purchase);  // and after it
  engine->run_frame();
  EXPECT_EQ(engine->settings().get_int("points"), 500);
  EXPECT_THAT(listener.calls, ElementsAre("initialised", "process package1"));
  const std::string told = "Purchase already granted: transaction '" + purchase.transaction_id + "'";
  EXPECT_EQ(std::count(engine->log().recent().begin(), engine->log().recent().end(), told), 2);
}

// The journal is written into the settings file: what a newer version keeps there survives it.
TEST_F(PurchasingTest, AGrantKeepsWhatANewerVersionWroteInTheSettings) {
  TempFolder folder;
  folder.write(StoredSettings::kFileName, R"({"format": 3, "cloud": {"id": "abc", "synced": [1, 2]},
      "ints": {"points": 0, "trophies": 2}, "strings": {"purchases.granted": "[\"T-old\"]"}})");
  install_purchasing(nullptr);
  start_life(folder.path());
  initialise();
  buy();
  engine->run_frame();
  engine.reset();
  const auto saved = nlohmann::json::parse(std::ifstream(folder.path() / StoredSettings::kFileName));
  EXPECT_EQ(saved["format"], 3);
  EXPECT_EQ(saved["cloud"], (nlohmann::json{{"id", "abc"}, {"synced", {1, 2}}}));
  EXPECT_EQ(saved["ints"], (nlohmann::json{{"points", 500}, {"trophies", 2}}));
  const auto journal = nlohmann::json::parse(saved["strings"]["purchases.granted"].get<std::string>());
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0], "T-old");
}

TEST_F(PurchasingTest, TheJournalKeepsTheLatestTransactionsOnly) {
  PurchaseJournal journal(engine->settings());
  for (std::size_t i = 0; i <= PurchaseJournal::kKept; ++i) journal.add("T" + std::to_string(i));
  const PurchaseJournal reread(engine->settings());
  EXPECT_FALSE(reread.contains("T0"));
  EXPECT_TRUE(reread.contains("T1"));
  EXPECT_TRUE(reread.contains("T" + std::to_string(PurchaseJournal::kKept)));
}

// A journal damaged by hand or by another version: the delivery says so, what it still held
// counts, and the grant writes it afresh, so the store's second callback and a redelivery after
// a restart are not granted again. A value of the wrong type once read as an empty journal
// without a word.
TEST_F(PurchasingTest, ADamagedJournalIsToldWhenAPurchaseIsDeliveredAndGrantsItOnce) {
  struct Case {
    const char* what;
    std::function<void(StoredSettings&)> damage;
    const char* reported;
    std::size_t ids_after;  // the ids journaled after the grant
  };
  const Case cases[] = {
      {"an entry that is no id", [](StoredSettings& s) { s.set_string(PurchaseJournal::kKey, R"(["T1", 5, "T2"])"); },
       "(entries that are no transaction id left out: 2)", 3},
      {"a number", [](StoredSettings& s) { s.set_int(PurchaseJournal::kKey, 7); },
       "(it holds the number 7, not a list of transaction ids)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    install_purchasing(nullptr);
    start_life(folder.path());
    c.damage(engine->settings());
    initialise();
    buy();
    EXPECT_THAT(engine->log().recent().back(),
                testing::HasSubstr(std::string("Purchase journal in the setting 'purchases.granted' is damaged ") +
                                   c.reported + ": a purchase granted before may be granted again"));
    const Purchase purchase = scripted_purchasing().unconfirmed().front();
    deliver_purchase(listener, *listener.store, purchase);  // the store calls back twice
    const PurchaseJournal reread(engine->settings());
    EXPECT_EQ(reread.problem(), "");
    EXPECT_EQ(reread.ids().size(), c.ids_after);
    EXPECT_TRUE(reread.contains(purchase.transaction_id));

    // Killed before the confirmation: the next life is delivered it again and grants nothing.
    engine->settings().flush();
    start_life(folder.path());
    initialise();
    engine->run_frame();
    EXPECT_EQ(engine->settings().get_int("points"), 500);
    EXPECT_THAT(listener.calls, ElementsAre("initialised"));
    EXPECT_THAT(scripted_purchasing().unconfirmed(), IsEmpty());
    engine.reset();
  }
}

}  // namespace
}  // namespace wy::test
