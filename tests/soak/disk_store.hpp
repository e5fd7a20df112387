#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/services/purchase_journal.hpp"
#include "platform/services/purchasing.hpp"
#include "platform/storage/file_system.hpp"

namespace wy::test {

// A store that lives outside the game, as a phone's does: what it approved and what the game has
// not confirmed yet is on disk in its own folder before it tells the game, so it outlives a game
// killed at any moment. Every purchase succeeds, and each approval is delivered twice in its frame
// (a store that repeats its callback). Transactions are numbered T1, T2, … in approval order.
class DiskStore final : public Purchasing, StoreController, StoreExtensions {
 public:
  static constexpr const char* kFileName = "store.json";

  struct State {
    int approved = 0;
    std::vector<Purchase> unconfirmed;
  };

  explicit DiskStore(std::filesystem::path folder) : folder_(std::move(folder)) { state_ = read(folder_); }

  static State read(const std::filesystem::path& folder) {
    State state;
    const FileSystem::Read file = posix_file_system().read_file(folder / kFileName, 1 << 20);
    if (file.kind != FileSystem::Read::Kind::Text) return state;
    const auto json = nlohmann::json::parse(file.text);
    state.approved = json.at("approved").get<int>();
    for (const auto& item : json.at("unconfirmed")) {
      Purchase purchase;
      purchase.product.id = purchase.product.store_id = item.at("product").get<std::string>();
      purchase.transaction_id = item.at("transaction").get<std::string>();
      state.unconfirmed.push_back(purchase);
    }
    return state;
  }

  const State& state() const { return state_; }

  void initialize(StoreListener& listener, const Catalogue& catalogue) override {
    Engine::current().post_to_next_frame([this, &listener, catalogue] {
      listener_ = &listener;
      products_.clear();
      for (const ProductDefinition& definition : catalogue.products())
        products_.push_back({definition.id, definition.id});
      listener.on_initialized(*this, *this);
      const std::vector<Purchase> redelivered = state_.unconfirmed;
      for (const Purchase& purchase : redelivered) deliver_purchase(listener, *this, purchase);
    });
  }

  const Product* find_product(std::string_view id) const override {
    for (const Product& product : products_)
      if (product.id == id) return &product;
    return nullptr;
  }

  void initiate_purchase(const Product& product) override {
    Engine::current().post_to_next_frame([this, product] {
      Purchase purchase;
      purchase.product = product;
      purchase.transaction_id = "T" + std::to_string(++state_.approved);
      state_.unconfirmed.push_back(purchase);
      write();
      deliver_purchase(*listener_, *this, purchase);
      deliver_purchase(*listener_, *this, purchase);
    });
  }

  void confirm_pending_purchase(const std::string& transaction_id) override {
    std::erase_if(state_.unconfirmed, [&](const Purchase& p) { return p.transaction_id == transaction_id; });
    write();
  }

 private:
  void write() {
    nlohmann::json unconfirmed = nlohmann::json::array();
    for (const Purchase& p : state_.unconfirmed)
      unconfirmed.push_back({{"product", p.product.id}, {"transaction", p.transaction_id}});
    const std::string text = nlohmann::json{{"approved", state_.approved}, {"unconfirmed", unconfirmed}}.dump();
    if (const std::string failure = replace_file_durably(
            posix_file_system(), {folder_, kFileName, "store.json.tmp", "store file"}, text, serial_);
        !failure.empty())
      throw std::runtime_error("the store cannot keep its purchases: " + failure);
  }

  std::filesystem::path folder_;
  State state_;
  StoreListener* listener_ = nullptr;
  std::vector<Product> products_;
  unsigned serial_ = 0;
};

}  // namespace wy::test
