/*
 * Answers a purchase through a confirmation card: initiate_purchase opens a ServiceScreen, and the
 * player's choice comes back when that screen closes. BUY and Cancel both end in the screen's
 * on_close callback, which tells them apart by the shared approved flag.
 */
#include "platform/services/test_store.hpp"

#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/services/service_screen.hpp"

namespace wy {
namespace {

constexpr glm::vec2 kCardSize{600.0f, 380.0f};
constexpr glm::vec4 kCardColour{0.93f, 0.94f, 0.96f, 1.0f};
constexpr glm::vec4 kInk{0.10f, 0.12f, 0.18f, 1.0f};
constexpr glm::vec4 kNoteInk{0.35f, 0.38f, 0.45f, 1.0f};
constexpr glm::vec2 kBuySize{240.0f, 80.0f};

}  // namespace

void TestStore::initiate_purchase(const Product& product) {
  Engine& engine = Engine::current();
  if (screen_ && !screen_->closing()) {
    // Answered a frame later, so the caller is not called back from inside its own request.
    engine.post_to_next_frame([this, product] { purchase_answered(product, "ExistingPurchasePending"); });
    return;
  }
  ServiceScreen& screen = ServiceScreen::open(engine, "TestStore", kCardSize, kCardColour, "Cancel");
  screen.add_text("TEST STORE", 20, {-kCardSize.x / 2 + 100.0f, kCardSize.y / 2 - 45.0f}, kNoteInk);
  screen.add_text("Buy " + (product.title.empty() ? product.id : product.title) + "?", 44, {0.0f, 70.0f}, kInk);
  screen.add_text("A store for trying the game on the desktop:", 22, {0.0f, 12.0f}, kNoteInk, false);
  screen.add_text("nothing is charged.", 22, {0.0f, -20.0f}, kNoteInk, false);
  auto approved = std::make_shared<bool>(false);
  // The flag must be set before close, which runs the on_close callback that reads it.
  screen.add_button("Buy", "BUY", {0.0f, -110.0f}, kBuySize, [approved, screen = Ref<ServiceScreen>(screen)] {
    *approved = true;
    screen->close();
  });
  screen.on_close([this, product, approved] { purchase_answered(product, *approved ? "" : "UserCancelled"); });
  screen_ = screen;
}

}  // namespace wy
