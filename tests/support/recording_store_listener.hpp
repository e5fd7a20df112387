#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/purchasing.hpp"

namespace wy::test {

// A game's store listener that writes down every callback and grants a purchase as a game
// would: 500 more under "points", in the frame it is delivered.
class RecordingStoreListener : public StoreListener {
 public:
  void on_initialized(StoreController& controller, StoreExtensions&) override {
    store = &controller;
    calls.push_back("initialised");
  }
  void on_initialize_failed(const std::string& reason) override { calls.push_back("initialise failed " + reason); }
  ProcessingResult process_purchase(const Purchase& purchase) override {
    calls.push_back("process " + purchase.product.id);
    StoredSettings& settings = Engine::current().settings();
    settings.set_int("points", settings.get_int("points") + 500);
    return ProcessingResult::Complete;
  }
  void on_purchase_failed(const Product& product, const std::string& reason) override {
    calls.push_back("failed " + product.store_id + " " + reason);
  }

  StoreController* store = nullptr;
  std::vector<std::string> calls;
};

}  // namespace wy::test
