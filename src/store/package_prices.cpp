/*
 * Polls the store each frame and copies every package's price to the label at the same index,
 * writing only when the text differs.
 */
#include "store/package_prices.hpp"

#include "store/point_packages.hpp"

namespace wy {

void PackagePrices::update() {
  static const std::string kUnlisted;
  if (!IAPController::IsInitialized()) return;
  for (std::size_t n = 0; n < prices.size(); ++n) {
    const Product* product = IAPController::m_StoreController->find_product(IAPController::kPackages[n].id);
    const std::string& price = product != nullptr ? product->price : kUnlisted;
    if (prices[n]->text != price) prices[n]->text = price;
  }
}

}  // namespace wy
