#include "platform/services/purchase_journal.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/storage/stored_settings.hpp"

namespace wy {

PurchaseJournal::PurchaseJournal(StoredSettings& settings) : settings_(settings) {
  const std::string text = settings_.get_string(kKey);
  if (text.empty()) return;
  const nlohmann::json ids = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!ids.is_array()) return;
  for (const nlohmann::json& id : ids)
    if (id.is_string()) ids_.push_back(id.get<std::string>());
}

bool PurchaseJournal::contains(std::string_view transaction_id) const {
  return std::find(ids_.begin(), ids_.end(), transaction_id) != ids_.end();
}

void PurchaseJournal::add(const std::string& transaction_id) {
  ids_.push_back(transaction_id);
  if (ids_.size() > kKept) ids_.erase(ids_.begin(), ids_.end() - kKept);
  settings_.set_string(kKey, nlohmann::json(ids_).dump());
}

void deliver_purchase(StoreListener& listener, StoreController& store, const Purchase& purchase) {
  Engine& engine = Engine::current();
  const std::string id = purchase.transaction_id;
  PurchaseJournal journal(engine.settings());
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
