#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wy {

enum class ProductType { Consumable };

// One product as the game describes it: the id it uses everywhere, and the id each store
// knows it by, keyed by the store's name ("AppleAppStore", "GooglePlay").
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string, std::less<>> store_ids;
  std::string title{};  // what a store with no listing of its own shows the player
};

// What the game hands to the store at initialisation.
class Catalogue {
 public:
  void add_product(std::string id, ProductType type, std::map<std::string, std::string, std::less<>> store_ids,
                   std::string title = {});
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_;
};

// A product as the store offers it: the game's id and the id of the store in use, and its
// listing: the title and the price in the player's currency, as the store writes them.
struct Product {
  std::string id;
  std::string store_id;
  bool available_to_purchase = true;
  std::string title{};
  std::string price{};
};

// A purchase the store approved. The transaction id is the store's, unique for ever.
struct Purchase {
  Product product;
  std::string transaction_id;
};

// Complete: the game has granted the purchase. Pending: it will say so later.
enum class ProcessingResult { Complete, Pending };

// Handed to the listener once initialisation succeeded; lives as long as the service.
class StoreController {
 public:
  virtual ~StoreController() = default;
  // The product with the game's id, or nullptr.
  virtual const Product* find_product(std::string_view id) const = 0;
  // Answered on a later frame through the listener: process_purchase or on_purchase_failed.
  virtual void initiate_purchase(const Product& product) = 0;
  // The store may forget the transaction: it is not delivered again.
  virtual void confirm_pending_purchase(const std::string& transaction_id) = 0;
};

// The store-specific extras; the game only needs to know they were handed over.
class StoreExtensions {
 public:
  virtual ~StoreExtensions() = default;
};

// The four callbacks, always on a later frame than the call that caused them. Reasons are the
// store's own names for them ("PurchasingUnavailable", "UserCancelled").
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void on_initialized(StoreController& controller, StoreExtensions& extensions) = 0;
  virtual void on_initialize_failed(const std::string& reason) = 0;
  virtual ProcessingResult process_purchase(const Purchase& purchase) = 0;
  virtual void on_purchase_failed(const Product& product, const std::string& reason) = 0;
};

// What the game asks of an in-app purchasing service. The listener must outlive the service's
// use of it (the game's is process-wide). Purchases the store approved and nobody confirmed are
// delivered again after the next successful initialisation; deliver_purchase (purchase_journal)
// makes sure each is granted once.
class Purchasing {
 public:
  virtual ~Purchasing() = default;
  virtual void initialize(StoreListener& listener, const Catalogue& catalogue) = 0;
};

// The headless store. Initialisation and each purchase succeed or fail as the script last
// said ("store init ok|fail REASON", "store next ok|fail REASON", each once); every product of
// the catalogue is on sale under its id for store_name. It records "store initialised" and
// "store purchase PRODUCT". Its unconfirmed purchases outlive a game that dies before
// confirming them, as a real store's do, until the process state is reset.
class ScriptedPurchasing : public Purchasing, StoreController, StoreExtensions {
 public:
  static constexpr const char* kStoreName = "GooglePlay";

  void set_next_initialisation(std::string failure_reason) { next_init_failure_ = std::move(failure_reason); }
  void set_next_purchase(std::string failure_reason) { next_purchase_failure_ = std::move(failure_reason); }
  // The game died (its engine, with the answers posted to it, is gone) and starts again: the
  // store must be initialised anew, and keeps what it approved.
  void game_restarted();
  const std::vector<Purchase>& unconfirmed() const { return unconfirmed_; }

  void initialize(StoreListener& listener, const Catalogue& catalogue) override;
  const Product* find_product(std::string_view id) const override;
  void initiate_purchase(const Product& product) override;
  void confirm_pending_purchase(const std::string& transaction_id) override;

 protected:
  // "" approves the purchase; a reason fails it.
  void purchase_answered(const Product& product, const std::string& failure);
  std::string price_;  // every product's; the scripted store lists none

 private:
  void initialisation_answered(StoreListener& listener, std::vector<Product> products, const std::string& failure);

  std::string next_init_failure_;  // "" succeeds
  std::string next_purchase_failure_;
  StoreListener* listener_ = nullptr;  // once initialised
  std::vector<Product> products_;
  std::vector<Purchase> unconfirmed_;
};

// The installed service, or the process's ScriptedPurchasing when none is.
Purchasing& purchasing();
ScriptedPurchasing& scripted_purchasing();
// Replaces the service; nullptr goes back to a fresh scripted one (a fresh process state).
void install_purchasing(std::unique_ptr<Purchasing> service);

// The names a store gives its failures; a script's REASON must be one of them.
bool known_initialisation_failure(std::string_view reason);
bool known_purchase_failure(std::string_view reason);

}  // namespace wy
