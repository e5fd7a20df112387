#pragma once

#include <cstdint>

namespace wy {

// A number for each type asked about, from 0 in the order they are first asked: what is kept
// by type (the kinds of component, the per-scene systems) is kept under it, and a look-up
// compares numbers, not type names as comparing type_info does.
namespace type_ids {
std::uint32_t make();
template <class T>
std::uint32_t of() {
  static const std::uint32_t made = make();
  return made;
}
}  // namespace type_ids

}  // namespace wy
