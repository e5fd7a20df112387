/*
 * Plays an in-app store by script: it answers initialisation and purchases on the next frame, with
 * success or with the failure set beforehand. An approved purchase goes into unconfirmed_ first
 * and then through deliver_purchase, and leaves the list when confirm_pending_purchase is called
 * with its id. What is still listed is delivered again after the next successful initialisation,
 * also when game_restarted() came between. purchasing() gives callers the installed service, or
 * this scripted one when there is none.
 */
#include "platform/services/purchasing.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "platform/core/engine.hpp"
#include "platform/services/purchase_journal.hpp"

namespace wy {
namespace {

std::unique_ptr<Purchasing>& installed() {
  static std::unique_ptr<Purchasing> service;
  return service;
}

constexpr std::array<std::string_view, 3> kInitialisationFailures = {"PurchasingUnavailable", "NoProductsAvailable",
                                                                     "AppNotKnown"};
constexpr std::array<std::string_view, 6> kPurchaseFailures = {"PurchasingUnavailable",   "ProductUnavailable",
                                                               "UserCancelled",           "PaymentDeclined",
                                                               "ExistingPurchasePending", "Unknown"};

// Unique across runs too: a journal kept in a data folder that several runs share must never
// meet a new purchase under an old purchase's id.
std::string new_transaction_id() {
  static std::random_device entropy;
  const unsigned long long high = entropy(), low = entropy();
  // Each half is padded with zeros to eight digits and masked to no more, so an id is T and 16
  // digits: 0x2a and 0x1 give T0000002a00000001. With the ending zero that takes 18 of the 24
  // bytes.
  char id[24];
  std::snprintf(id, sizeof id, "T%08llx%08llx", high & 0xffffffffULL, low & 0xffffffffULL);
  return id;
}

}  // namespace

void Catalogue::add_product(std::string id, ProductType type, std::map<std::string, std::string, std::less<>> store_ids,
                            std::string title) {
  products_.push_back({std::move(id), type, std::move(store_ids), std::move(title)});
}

void ScriptedPurchasing::game_restarted() {
  listener_ = nullptr;
  products_.clear();
}

void ScriptedPurchasing::initialize(StoreListener& listener, const Catalogue& catalogue) {
  std::vector<Product> products;
  for (const ProductDefinition& definition : catalogue.products()) {
    const auto store_id = definition.store_ids.find(kStoreName);
    products.push_back({definition.id, store_id == definition.store_ids.end() ? definition.id : store_id->second, true,
                        definition.title, price_});
  }
  // Taken and cleared at the call, so a failure hits one initialisation, and one set before the
  // answer arrives waits for the next.
  std::string failure = std::exchange(next_init_failure_, "");
  Engine::current().post_to_next_frame(
      [this, &listener, products = std::move(products), failure = std::move(failure)]() mutable {
        initialisation_answered(listener, std::move(products), failure);
      });
}

void ScriptedPurchasing::initialisation_answered(StoreListener& listener, std::vector<Product> products,
                                                 const std::string& failure) {
  if (!failure.empty()) {
    listener.on_initialize_failed(failure);
    return;
  }
  listener_ = &listener;
  products_ = std::move(products);
  Engine::current().events().write("store initialised");
  listener.on_initialized(*this, *this);
  // What an earlier life of the game left unconfirmed comes first, oldest first.
  const std::vector<Purchase> redelivered = unconfirmed_;
  // Goes over the copy, since a listener that confirms from inside process_purchase erases from
  // unconfirmed_.
  for (const Purchase& purchase : redelivered) deliver_purchase(listener, *this, purchase);
}

const Product* ScriptedPurchasing::find_product(std::string_view id) const {
  const auto found = std::find_if(products_.begin(), products_.end(), [id](const Product& p) { return p.id == id; });
  return found == products_.end() ? nullptr : &*found;
}

void ScriptedPurchasing::initiate_purchase(const Product& product) {
  Engine::current().events().write("store purchase " + product.id);
  std::string failure = std::exchange(next_purchase_failure_, "");
  // The product is captured by value: a pointer from find_product leads into products_, which may
  // be replaced or cleared before the answer.
  Engine::current().post_to_next_frame(
      [this, product, failure = std::move(failure)] { purchase_answered(product, failure); });
}

void ScriptedPurchasing::purchase_answered(const Product& product, const std::string& failure) {
  // No listener means the store was never initialised or has been reset since. The purchase is
  // then dropped, and nothing is listed for redelivery.
  if (listener_ == nullptr) return;
  if (!failure.empty()) {
    listener_->on_purchase_failed(product, failure);
    return;
  }
  unconfirmed_.push_back({product, new_transaction_id()});
  deliver_purchase(*listener_, *this, unconfirmed_.back());
}

void ScriptedPurchasing::confirm_pending_purchase(const std::string& transaction_id) {
  std::erase_if(unconfirmed_, [&](const Purchase& p) { return p.transaction_id == transaction_id; });
}

ScriptedPurchasing& scripted_purchasing() {
  static ScriptedPurchasing scripted;
  return scripted;
}

Purchasing& purchasing() { return installed() ? *installed() : scripted_purchasing(); }

// Resets the scripted store in place, whichever service is installed: its listener, products,
// scripted failures and unconfirmed purchases go, but references to it stay good. A service
// installed before is destroyed here.
void install_purchasing(std::unique_ptr<Purchasing> service) {
  installed() = std::move(service);
  scripted_purchasing() = ScriptedPurchasing{};
}

bool known_initialisation_failure(std::string_view reason) {
  return std::find(kInitialisationFailures.begin(), kInitialisationFailures.end(), reason) !=
         kInitialisationFailures.end();
}

bool known_purchase_failure(std::string_view reason) {
  return std::find(kPurchaseFailures.begin(), kPurchaseFailures.end(), reason) != kPurchaseFailures.end();
}

}  // namespace wy
