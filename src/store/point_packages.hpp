#pragma once

#include <array>
#include <string>

#include "platform/core/component.hpp"
#include "platform/services/purchasing.hpp"

namespace wy {

// The seven point packages sold through the store. On its scene's first frame it initialises
// the store with the catalogue unless that is done; the seven buy buttons start purchases,
// and a completed purchase adds its package's points to the pending points that the unlock
// shop banks, once per transaction. Everything it holds is process-wide: the store answers
// on later frames, in whatever scene is on by then. Outcomes go to the log only.
class IAPController : public Component {
 public:
  static StoreController* m_StoreController;
  static StoreExtensions* m_StoreExtensionProvider;

  // The game's ids of packages 1 to 7, then their App Store and Google Play ids.
  static constexpr const char* kbasicpackage = "package1";
  static constexpr const char* kstarterpackage = "package2";
  static constexpr const char* kpropackage = "package3";
  static constexpr const char* kmegaPackage = "package4";
  static constexpr const char* kExtremePackage = "package5";
  static constexpr const char* kGamerPackage = "package6";
  static constexpr const char* kMegagamerpackage = "package7";
  static constexpr const char* basicpackage = "basicpackage";
  static constexpr const char* starterpackage = "starterpackage";
  static constexpr const char* propackage = "propackage";
  static constexpr const char* megaPackage = "megaPackage";
  static constexpr const char* extremepackage = "extremepackage";
  static constexpr const char* Gamerpackage = "Gamerpackage";
  static constexpr const char* Megagamerpackage = "Megagamerpackage";
  static constexpr const char* starterPackageGoogle = "straterpack";
  static constexpr const char* extremePackageGoogle = "extremepack";
  static constexpr const char* gamerPackageGoogle = "gamerpack";

  struct Package {
    const char* id;
    const char* app_store_id;
    const char* google_play_id;
    int points;
  };
  static constexpr std::array<Package, 7> kPackages = {{
      {kbasicpackage, basicpackage, starterPackageGoogle, 500},
      {kstarterpackage, starterpackage, extremePackageGoogle, 1000},
      {kpropackage, propackage, gamerPackageGoogle, 2000},
      {kmegaPackage, megaPackage, gamerPackageGoogle, 3000},
      {kExtremePackage, extremepackage, gamerPackageGoogle, 4000},
      {kGamerPackage, Gamerpackage, gamerPackageGoogle, 20000},
      {kMegagamerpackage, Megagamerpackage, gamerPackageGoogle, 40000},
  }};

  void start() override;

  static void InitializePurchasing();
  static bool IsInitialized();
  void buy1() { BuyProductID(kbasicpackage); }
  void Buy2() { BuyProductID(kstarterpackage); }
  void Buy3() { BuyProductID(kpropackage); }
  void Buy4() { BuyProductID(kmegaPackage); }
  void Buy5() { BuyProductID(kExtremePackage); }
  void Buy6() { BuyProductID(kGamerPackage); }
  void Buy7() { BuyProductID(kMegagamerpackage); }
  static void BuyProductID(const std::string& productId);

  // The store's callbacks.
  static void OnInitialized(StoreController& controller, StoreExtensions& extensions);
  static void OnInitializeFailed(const std::string& reason);
  static ProcessingResult ProcessPurchase(const Purchase& purchase);
  static void OnPurchaseFailed(const Product& product, const std::string& reason);

  static void reset_process_state();
};

}  // namespace wy
