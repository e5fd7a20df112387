#pragma once

#include <cstddef>
#include <optional>

namespace wy {

class Engine;
class LocalLeaderboard;
class ServiceScreen;

// The local leaderboard's own screen: a card listing the kept entries (place, name, score, date),
// the latest report's row highlighted, and a close button.
ServiceScreen& open_leaderboard_screen(Engine& engine, const LocalLeaderboard& board,
                                       std::optional<std::size_t> highlight);

}  // namespace wy
