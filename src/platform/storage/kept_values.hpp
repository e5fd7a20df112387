#pragma once

#include <string_view>
#include <vector>

#include "platform/storage/settings_file.hpp"

namespace wy {

// Setting values in a map that keeps the nodes of the keys it loses for the keys it gains
// next: a match deletes its score keys when it starts and writes them again at its first
// points, and the store's snapshots follow it, all without the heap once they are warm.
class KeptValues {
 public:
  KeptValues() { spare_.reserve(kSpareNodes); }

  SettingValues values;

  // The value under key; a new key gets a kept node, holding int 0.
  SettingValue& slot(std::string_view key);
  // False when there was no such key.
  bool erase(std::string_view key);
  // Makes `values` hold what `from` holds, reusing its own nodes and strings.
  void assign(const SettingValues& from);

 private:
  static constexpr std::size_t kSpareNodes = 32;
  SettingValues::node_type take_node();
  void keep_node(SettingValues::iterator it);

  std::vector<SettingValues::node_type> spare_;
};

}  // namespace wy
