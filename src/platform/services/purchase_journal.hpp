#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/purchasing.hpp"

namespace wy {

class StoredSettings;

// The journal as its stored setting holds it: a JSON array of transaction ids. What could not
// be read is left out and said in problem ("" when the text was read whole).
struct JournalRead {
  std::vector<std::string> ids;
  std::string problem;
};
JournalRead read_purchase_journal(const std::string& text);
std::string purchase_journal_text(const std::vector<std::string>& ids);

// The transaction ids of the purchases the game has granted, kept in the stored settings
// beside the points they granted: a grant and its entry reach the disk in the same atomic
// save, so after a kill the disk holds both or neither.
class PurchaseJournal {
 public:
  static constexpr const char* kKey = "purchases.granted";
  // A store delivers again only what was never confirmed, which is always recent.
  static constexpr std::size_t kKept = 64;

  explicit PurchaseJournal(StoredSettings& settings);
  // A store's id is any bytes; one that is not UTF-8 is journaled and looked up with such bytes
  // written as \xHH, as the settings can hold only text.
  bool contains(std::string_view transaction_id) const;
  void add(const std::string& transaction_id);
  const std::vector<std::string>& ids() const { return ids_; }
  // Why the stored journal was not read whole, "" when it was.
  const std::string& problem() const { return problem_; }

 private:
  StoredSettings& settings_;
  std::vector<std::string> ids_;
  std::string problem_;
};

// Hands an approved purchase to the game exactly once, however often the store delivers it:
// a transaction in the journal is not granted again. One the game completed is journaled at
// once and confirmed to the store on the next frame, after the save that holds the grant has
// reached the disk (a store that dies before it learns of it, or a save that failed, has it
// delivered again). A purchase the listener leaves pending is its own to confirm.
void deliver_purchase(StoreListener& listener, StoreController& store, const Purchase& purchase);

}  // namespace wy
