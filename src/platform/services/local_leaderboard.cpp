#include "platform/services/local_leaderboard.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/line_record.hpp"
#include "platform/storage/marked_bytes.hpp"

namespace wy {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxText = LocalLeaderboard::kMaxText;
// What a newer version added is written back by recursion as deep as it nests; deeper than this
// is damage, and would overflow the stack on the next save.
constexpr int kMaxDepth = 100;

// Bytes of another encoding become U+FFFD before the cut, as the file would hold them, so a name
// kept never grows past the limit on disk; the cut never splits a character.
std::string kept_name(std::string name) {
  name = replace_bytes_not_utf8(std::move(name), [](std::string& out, unsigned char) { out += "\xef\xbf\xbd"; });
  if (name.size() <= kMaxText) return name;
  std::size_t end = kMaxText;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

// Why a text member of an entry is bad, "" when it is good.
std::string text_problem(const Json& item, const char* key, bool marked) {
  const auto found = item.find(key);
  if (found == item.end() || !found->is_string() || found->get_ref<const std::string&>().size() > kMaxText)
    return std::string("no ") + key;
  if (marked && holds_mark(found->get_ref<const std::string&>())) return std::string("its ") + key + " is not UTF-8";
  return "";
}

std::optional<LeaderboardEntry> entry_from(const Json& item, bool marked, std::string& why) {
  if (!item.is_object()) return why = "not an object", std::nullopt;
  if (why = text_problem(item, "name", marked); !why.empty()) return std::nullopt;
  const auto score = item.find("score");
  if (score == item.end() || !score->is_number_integer()) return why = "no whole score", std::nullopt;
  if (score->is_number_unsigned() && score->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    return why = "a score beyond 64 bits", std::nullopt;
  if (why = text_problem(item, "date", marked); !why.empty()) return std::nullopt;
  Json others = item;
  for (const char* key : {"name", "score", "date"}) others.erase(key);
  if (marked && holds_mark(others.dump())) return why = "a member that is not UTF-8 text", std::nullopt;
  return LeaderboardEntry{item["name"].get<std::string>(), score->get<std::int64_t>(), item["date"].get<std::string>(),
                          others.empty() ? "" : others.dump()};
}

// How many levels of arrays and objects the value holds; the parse has built at most kMaxDepth.
int depth_of(const Json& value) {
  int deepest = 0;
  if (value.is_structured())
    for (const Json& item : value) deepest = std::max(deepest, depth_of(item));
  return value.is_structured() ? deepest + 1 : 0;
}

}  // namespace

std::optional<std::size_t> LocalLeaderboard::add(LeaderboardEntry entry) {
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.score,
                                   [](std::int64_t score, const LeaderboardEntry& e) { return score > e.score; });
  const auto place = static_cast<std::size_t>(at - entries_.begin());
  if (place >= kKept) return std::nullopt;
  entry.name = kept_name(std::move(entry.name));
  entries_.insert(at, std::move(entry));
  if (entries_.size() > kKept) entries_.pop_back();
  return place;
}

std::string leaderboard_file_text(const std::string& leaderboard_id, const LocalLeaderboard& board,
                                  const std::string& other_members) {
  Json entries = Json::array();
  for (const LeaderboardEntry& e : board.entries()) {
    Json& entry = entries.emplace_back(e.other_members.empty() ? Json::object() : Json::parse(e.other_members));
    entry["name"] = e.name;
    entry["score"] = e.score;
    entry["date"] = e.date;
  }
  Json doc = other_members.empty() ? Json::object() : Json::parse(other_members);
  doc["leaderboard"] = leaderboard_id;
  doc["entries"] = std::move(entries);
  // Bytes that are not UTF-8 (a name typed in another encoding) are replaced, never thrown on.
  return text_with_checksum(doc, 2, ' ') + "\n";
}

std::optional<LeaderboardFile> parse_leaderboard_file(const std::string& text, std::string& why) {
  const std::string marked_text = mark_bytes_not_utf8(text);
  const bool marked = marked_text.size() != text.size();  // each mark is longer than its byte
  // A value nested too deep is not built at all; what held it is left out below.
  bool too_deep = false;
  const auto within_depth = [&](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (!opens || depth <= kMaxDepth) return true;
    too_deep = true;
    return false;
  };
  Json doc = Json::parse(marked_text, within_depth, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return why = "not JSON", std::nullopt;
  const auto entries = doc.is_object() ? doc.find("entries") : doc.end();
  if (!doc.is_object() || entries == doc.end() || !entries->is_array()) return why = "no list of entries", std::nullopt;
  // What the parse cut reaches the limit, and goes whole: level is how deep the value sits.
  const auto cut = [too_deep](const Json& value, int level) { return too_deep && level + depth_of(value) > kMaxDepth; };
  const std::string nested = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
  LeaderboardFile file;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    std::string bad;
    if (cut((*entries)[i], 2))
      file.dropped.push_back("entry " + std::to_string(i + 1) + ": " + nested);
    else if (auto entry = entry_from((*entries)[i], marked, bad))
      file.board.add(std::move(*entry));
    else
      file.dropped.push_back("entry " + std::to_string(i + 1) + ": " + bad);
  }
  file.checksum = take_checksum(doc);
  Json others = Json::object();
  for (const auto& [key, value] : doc.items()) {
    if (key == "leaderboard" || key == "entries") continue;
    if (cut(value, 1))
      file.dropped.push_back("the member '" + marks_shown(key) + "': " + nested);
    else if (marked && (holds_mark(key) || holds_mark(value.dump())))
      file.dropped.push_back("the member '" + marks_shown(key) + "': not UTF-8 text");
    else
      others[key] = value;
  }
  if (!others.empty()) file.other_members = others.dump();
  return file;
}

}  // namespace wy
