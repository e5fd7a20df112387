#pragma once

#include <array>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// The price of each of the seven point packages as the store lists it, on its label, from the
// frame the store has answered; until then, and for a product the store does not list, nothing.
class PackagePrices : public Component {
 public:
  std::array<Ref<Text>, 7> prices;  // packages 1 to 7

  void update() override;
};

}  // namespace wy
