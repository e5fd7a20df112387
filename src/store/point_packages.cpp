/*
 * Connects the game's point packages to the platform store. A scene's start registers the
 * catalogue along with a process-wide listener, which forwards the store's answers to the static
 * callbacks. Successful initialisation fills the two shared pointers, and until both are set
 * purchase requests are logged and dropped. A purchase request only starts the transaction; points
 * are added later, when the store reports the purchase back.
 */
#include "store/point_packages.hpp"

#include <string>

#include "match/pending_points.hpp"
#include "platform/core/engine.hpp"

namespace wy {
namespace {

// The store holds on to its listener for the rest of the process, so it is no scene object.
class PointPackagesListener : public StoreListener {
 public:
  void on_initialized(StoreController& controller, StoreExtensions& extensions) override {
    IAPController::OnInitialized(controller, extensions);
  }
  void on_initialize_failed(const std::string& reason) override { IAPController::OnInitializeFailed(reason); }
  ProcessingResult process_purchase(const Purchase& purchase) override {
    return IAPController::ProcessPurchase(purchase);
  }
  void on_purchase_failed(const Product& product, const std::string& reason) override {
    IAPController::OnPurchaseFailed(product, reason);
  }
};

PointPackagesListener listener;

void log(const std::string& line) { Engine::current().log_line(line); }

}  // namespace

StoreController* IAPController::m_StoreController = nullptr;
StoreExtensions* IAPController::m_StoreExtensionProvider = nullptr;

void IAPController::start() {
  // A later scene finds the pointer already set and keeps the existing store connection.
  if (m_StoreController == nullptr) InitializePurchasing();
}

void IAPController::InitializePurchasing() {
  if (IsInitialized()) return;
  Catalogue catalogue;
  // The package's own id is what later lookups and ProcessPurchase compare against; the
  // store-specific ids serve only the catalogue entry.
  for (const Package& package : kPackages)
    catalogue.add_product(package.id, ProductType::Consumable,
                          {{"AppleAppStore", package.app_store_id}, {"GooglePlay", package.google_play_id}},
                          std::to_string(package.points) + " points");
  purchasing().initialize(listener, catalogue);
}

bool IAPController::IsInitialized() { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

void IAPController::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const Product* product = m_StoreController->find_product(productId);
  // The null test must come first, since an unknown id yields no product to ask about
  // availability.
  if (product == nullptr || !product->available_to_purchase) {
    log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  log("Purchasing product asychronously: '" + product->id + "'");
  m_StoreController->initiate_purchase(*product);
}

void IAPController::OnInitialized(StoreController& controller, StoreExtensions& extensions) {
  log("OnInitialized: PASS");
  // Only addresses are kept, so both objects must outlive every later price lookup and purchase.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
}

void IAPController::OnInitializeFailed(const std::string& reason) {
  log("OnInitializeFailed InitializationFailureReason:" + reason);
}

ProcessingResult IAPController::ProcessPurchase(const Purchase& purchase) {
  const std::string& id = purchase.product.id;
  for (const Package& package : kPackages) {
    if (id != package.id) continue;
    log("ProcessPurchase: PASS. Product: '" + id + "'");
    // The amount comes from the matched table row: "package2" adds 1000. It goes into the settings
    // rather than a scene object, so it doesn't depend on which scene is on.
    add_pending_points(Engine::current().settings(), package.points);
    return ProcessingResult::Complete;
  }
  log("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
  return ProcessingResult::Complete;
}

void IAPController::OnPurchaseFailed(const Product& product, const std::string& reason) {
  log("OnPurchaseFailed: FAIL. Product: '" + product.store_id + "', PurchaseFailureReason: " + reason);
}

// Clearing both pointers makes IsInitialized false again, so the next start registers the
// catalogue anew.
void IAPController::reset_process_state() {
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
}

}  // namespace wy
