#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace wy::fuzz {

// A broken promise of a parser stops the run as a crash, so libFuzzer (or the replay) keeps
// the input that broke it and says which promise it was.
inline void require(bool held, std::string_view promise) {
  if (held) return;
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

}  // namespace wy::fuzz
