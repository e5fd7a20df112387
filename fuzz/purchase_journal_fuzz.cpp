// The purchase journal, the stored setting "purchases.granted": whatever its text, the journal
// keeps the ids it could read and says what it could not; what it keeps, written back, reads
// back the same; and a new transaction (any bytes, from the input's last line) is found again
// after the journal is read anew, beside the latest ones before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "platform/services/purchase_journal.hpp"
#include "platform/storage/stored_settings.hpp"

using wy::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t last_line = input.rfind('\n');
  const std::string text = input.substr(0, last_line == std::string::npos ? input.size() : last_line);
  const std::string new_id = last_line == std::string::npos ? "T0000000000000001" : input.substr(last_line + 1);

  const wy::JournalRead read = wy::read_purchase_journal(text);
  const wy::JournalRead again = wy::read_purchase_journal(wy::purchase_journal_text(read.ids));
  require(again.problem.empty(), "a journal the game writes reads whole");
  require(again.ids == read.ids, "the ids read back as they were kept");

  wy::StoredSettings settings;
  settings.set_string(wy::PurchaseJournal::kKey, text);
  wy::PurchaseJournal journal(settings);
  require(journal.ids() == read.ids, "the journal keeps what its text holds");
  require(journal.problem() == read.problem, "the journal says what it could not read");
  if (journal.contains(new_id)) return 0;
  std::vector<std::string> before = journal.ids();
  journal.add(new_id);

  const wy::PurchaseJournal reread(settings);
  require(reread.problem().empty(), "a journal the game wrote reads whole");
  require(reread.contains(new_id), "a transaction journaled is found again");
  require(reread.ids().size() <= wy::PurchaseJournal::kKept, "the journal keeps only the latest transactions");
  const std::size_t kept_before = std::min(before.size(), wy::PurchaseJournal::kKept - 1);
  for (std::size_t i = before.size() - kept_before; i < before.size(); ++i)
    require(reread.contains(before[i]), "the latest transactions before it are still there");
  return 0;
}
