#include "platform/services/purchase_journal.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/line_record.hpp"
#include "platform/storage/stored_settings.hpp"

namespace wy {

JournalRead read_purchase_journal(const std::string& text) {
  JournalRead read;
  if (text.empty()) return read;
  const nlohmann::json ids = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!ids.is_array()) {
    read.problem = ids.is_discarded() ? "not JSON" : "not a list";
    return read;
  }
  std::string left_out;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i].is_string())
      read.ids.push_back(ids[i].get<std::string>());
    else
      left_out += (left_out.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  if (!left_out.empty()) read.problem = "entries that are no transaction id left out: " + left_out;
  return read;
}

std::string purchase_journal_text(const std::vector<std::string>& ids) { return nlohmann::json(ids).dump(); }

PurchaseJournal::PurchaseJournal(StoredSettings& settings) : settings_(settings) {
  // Stored as a number, it once read as an empty journal without a word; the next grant writes
  // the journal afresh as text.
  if (const StoredSettings::Value* stored = settings_.find(kKey);
      stored != nullptr && !std::holds_alternative<std::string>(*stored)) {
    problem_ = "it holds the number " + std::to_string(std::get<int>(*stored)) + ", not a list of transaction ids";
    return;
  }
  JournalRead read = read_purchase_journal(settings_.get_string(kKey));
  ids_ = std::move(read.ids);
  problem_ = std::move(read.problem);
}

bool PurchaseJournal::contains(std::string_view transaction_id) const {
  return std::find(ids_.begin(), ids_.end(), escape_invalid_utf8(std::string(transaction_id))) != ids_.end();
}

void PurchaseJournal::add(const std::string& transaction_id) {
  ids_.push_back(escape_invalid_utf8(transaction_id));
  if (ids_.size() > kKept) ids_.erase(ids_.begin(), ids_.end() - kKept);
  settings_.set_string(kKey, purchase_journal_text(ids_));
}

void deliver_purchase(StoreListener& listener, StoreController& store, const Purchase& purchase) {
  Engine& engine = Engine::current();
  const std::string id = purchase.transaction_id;
  PurchaseJournal journal(engine.settings());
  if (!journal.problem().empty()) {
    engine.log().warn(std::string("Purchase journal in the setting '") + PurchaseJournal::kKey + "' is damaged (" +
                      journal.problem() + "): a purchase granted before may be granted again");
  }
  if (journal.contains(id)) {
    engine.log_line("Purchase already granted: transaction '" + id + "'");
  } else if (listener.process_purchase(purchase) == ProcessingResult::Complete) {
    journal.add(id);
  } else {
    return;
  }
  // This frame's save is handed to the writer at its end; waiting for it makes the grant durable.
  // A grant that did not reach the disk stays unconfirmed: the next run is delivered it again.
  engine.post_to_next_frame([&engine, &store, id] {
    StoredSettings& settings = engine.settings();
    settings.flush();
    if (const std::string problem = settings.save_problem(); !problem.empty()) {
      engine.log_line("Purchase '" + id + "' left for the store to deliver again: " + problem);
      return;
    }
    store.confirm_pending_purchase(id);
  });
}

}  // namespace wy
