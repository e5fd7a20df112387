/*
 * Keeps a sorted map of settings and recycles its nodes: erase and assign hand removed nodes to
 * keep_node, while slot and assign ask take_node before they allocate a new one.
 */
#include "platform/storage/kept_values.hpp"

namespace wy {

SettingValue& KeptValues::slot(std::string_view key) {
  auto at = values.lower_bound(key);
  if (at != values.end() && at->first == key) return at->second;
  SettingValues::node_type node = take_node();
  if (node.empty()) return values.emplace_hint(at, key, 0)->second;
  node.key() = key;
  node.mapped() = 0;
  return values.insert(at, std::move(node))->second;
}

bool KeptValues::erase(std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return false;
  keep_node(it);
  return true;
}

// Walks both maps once, side by side, which works because they sort alike. With values {a, c} and
// from {b, c}, a's node is set aside, refilled as b and put before c, whose value is then
// overwritten.
void KeptValues::assign(const SettingValues& from) {
  auto out = values.begin();
  for (const auto& [key, value] : from) {
    while (out != values.end() && out->first < key) keep_node(out++);
    if (out != values.end() && out->first == key) {
      (out++)->second = value;
      continue;
    }
    SettingValues::node_type node = take_node();
    if (node.empty()) {
      values.emplace_hint(out, key, value);
      continue;
    }
    node.key() = key;
    node.mapped() = value;
    values.insert(out, std::move(node));
  }
  while (out != values.end()) keep_node(out++);
}

SettingValues::node_type KeptValues::take_node() {
  if (spare_.empty()) return {};
  SettingValues::node_type node = std::move(spare_.back());
  spare_.pop_back();
  return node;
}

void KeptValues::keep_node(SettingValues::iterator it) {
  SettingValues::node_type node = values.extract(it);
  // The constructor's reserve sets the capacity, so the list never grows here; when it is full,
  // the node is freed on return.
  if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(node));
}

}  // namespace wy
