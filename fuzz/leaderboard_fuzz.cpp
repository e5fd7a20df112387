// The local leaderboard's reading of leaderboard.json: whatever the bytes, it either refuses the
// text with a reason or keeps a ranked board of its good entries, which is written and read
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "platform/services/local_leaderboard.hpp"

using wy::fuzz::require;

namespace {

bool same(const wy::LocalLeaderboard& a, const wy::LocalLeaderboard& b) {
  const auto& x = a.entries();
  const auto& y = b.entries();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i].name != y[i].name || x[i].score != y[i].score || x[i].date != y[i].date) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<wy::LeaderboardFile> file = wy::parse_leaderboard_file(text, why);
  if (!file) {
    require(!why.empty(), "a refused leaderboard file says why");
    return 0;
  }
  for (const std::string& dropped : file->dropped) require(!dropped.empty(), "each entry left out says why");
  const auto& entries = file->board.entries();
  require(entries.size() <= wy::LocalLeaderboard::kKept, "the board keeps at most its ten best");
  for (std::size_t i = 1; i < entries.size(); ++i)
    require(entries[i - 1].score >= entries[i].score, "the board is ranked highest first");

  const std::string written = wy::leaderboard_file_text("fuzz", file->board);
  std::string why_again;
  const std::optional<wy::LeaderboardFile> again = wy::parse_leaderboard_file(written, why_again);
  require(again.has_value(), "the board the game writes reads back");
  require(again->dropped.empty(), "the board the game writes has no bad entries");
  require(same(again->board, file->board), "the board reads back as it was kept");
  return 0;
}
