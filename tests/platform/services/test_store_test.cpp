/*
 * Runs the desktop store inside an engine and checks what a purchase does on screen and to the
 * listener. The fixture initialises the store, after which the listener holds the store handle the
 * tests buy through. A purchase puts up a card that pauses the game; pressing one of its buttons
 * and running a frame ends the purchase, and the listener's recorded calls are compared as a whole
 * list.
 */
#include "platform/services/test_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/recording_store_listener.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The desktop's store installed, initialised with one package, in a scene of its own.
class TestStoreTest : public ::testing::Test {
 protected:
  TestStoreTest() {
    install_purchasing(std::make_unique<TestStore>());
    engine.emplace(SceneList{SceneEntry{"Test", [](Engine&) {}}}, nullptr);
    engine->load_scene_now("Test");
    Catalogue catalogue;
    // A granted purchase is reported under package6, a failed one under the Google Play id
    // gamerpack; the title ends up in the card's question.
    catalogue.add_product("package6", ProductType::Consumable, {{"GooglePlay", "gamerpack"}}, "20000 points");
    purchasing().initialize(listener, catalogue);
    engine->run_frame();
  }

  const Product& product() { return *listener.store->find_product("package6"); }
  SceneObject* card() { return engine->find("TestStore"); }
  void press(const char* button) {
    engine->find_required(button).get<Button>()->click();
    engine->run_frame();
  }

  RecordingStoreListener listener;
  // Optional so that it can be built in the constructor body, after the store is installed;
  // declared after the listener, it is destroyed before it.
  std::optional<Engine> engine;
};

TEST_F(TestStoreTest, EveryProductIsListedFreeUnderTheTitleTheGameGaveIt) {
  ASSERT_THAT(listener.calls, ElementsAre("initialised"));
  EXPECT_EQ(product().price, "FREE");
  EXPECT_EQ(product().store_id, "gamerpack");
  listener.store->initiate_purchase(product());
  ASSERT_NE(card(), nullptr);
  EXPECT_TRUE(engine->paused()) << "the game holds still under the card";
  EXPECT_EQ(engine->find_required("TestStoreText").get<Text>()->text, "TEST STORE");
  bool titled = false;
  for (const auto& o : engine->objects())
    if (const Text* t = o->get<Text>(); t != nullptr && t->text == "Buy 20000 points?") titled = true;
  EXPECT_TRUE(titled);
}

// BUY grants at once and confirms a frame later, once saved; Cancel fails the purchase.
TEST_F(TestStoreTest, BuyGrantsThePurchaseAndCancelFailsIt) {
  const struct {
    const char* button;
    const char* call;
  } answers[] = {{"TestStoreBuy", "process package6"}, {"TestStoreClose", "failed gamerpack UserCancelled"}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.button);
    // Drops "initialised" and the previous answer, so the list compared below holds this round's
    // call alone.
    listener.calls.clear();
    listener.store->initiate_purchase(product());
    engine->run_frame();
    EXPECT_THAT(listener.calls, IsEmpty()) << "nothing until the player answers";
    press(a.button);
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(engine->paused());
    EXPECT_THAT(listener.calls, ElementsAre(a.call));
    EXPECT_THAT(dynamic_cast<TestStore&>(purchasing()).unconfirmed(), IsEmpty());
  }
  // Read after both rounds, so points granted on Cancel as well would change the sum.
  EXPECT_EQ(engine->settings().get_int("points"), 500) << "granted once";
}

TEST_F(TestStoreTest, APurchaseAskedForWhileTheCardShowsIsPending) {
  listener.store->initiate_purchase(product());
  // The second request is refused without disturbing the first, whose card stays up and can still
  // be bought from.
  listener.store->initiate_purchase(product());
  EXPECT_THAT(listener.calls, ElementsAre("initialised")) << "answered on a later frame";
  engine->run_frame();
  EXPECT_THAT(listener.calls, ElementsAre("initialised", "failed gamerpack ExistingPurchasePending"));
  press("TestStoreBuy");
  EXPECT_THAT(listener.calls,
              ElementsAre("initialised", "failed gamerpack ExistingPurchasePending", "process package6"));
}

}  // namespace
}  // namespace wy::test
