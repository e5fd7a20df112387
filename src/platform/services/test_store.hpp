#pragma once

#include "platform/core/ref.hpp"
#include "platform/services/purchasing.hpp"

namespace wy {

class ServiceScreen;

// The desktop's store: nothing is charged. Initialisation always succeeds; each purchase opens
// a plain confirmation card ("TestStore") with the product's title, BUY and Cancel. BUY approves
// the purchase, which reaches the game as a real store's would (confirmed once it is saved, and
// delivered again after the next initialisation until then); Cancel fails it as UserCancelled.
// A purchase asked for while the card shows fails as ExistingPurchasePending.
class TestStore : public ScriptedPurchasing {
 public:
  static constexpr const char* kPrice = "FREE";

  TestStore() { price_ = kPrice; }

  void initiate_purchase(const Product& product) override;

 private:
  Ref<ServiceScreen> screen_;
};

}  // namespace wy
