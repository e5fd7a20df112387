#include "platform/services/purchase_journal.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/stored_settings.hpp"

namespace wy {
namespace {

using ::testing::ElementsAre;

// A journal damaged by hand or by another version keeps the ids it can read and says what it
// could not, so the next delivery can tell the player's log.
TEST(PurchaseJournalText, ADamagedJournalKeepsWhatItCanReadAndSaysWhatItCouldNot) {
  struct Case {
    const char* text;
    std::vector<std::string> ids;
    const char* problem;
  };
  const Case cases[] = {
      {R"(["T1","T2"])", {"T1", "T2"}, ""},
      {"", {}, ""},
      {R"(["T1","T)", {}, "not JSON"},
      {R"({"T1": true})", {}, "not a list"},
      {R"(["T1", 5, null, "T2", ["T3"]])", {"T1", "T2"}, "entries that are no transaction id left out: 2, 3, 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const JournalRead read = read_purchase_journal(c.text);
    EXPECT_EQ(read.ids, c.ids);
    EXPECT_EQ(read.problem, c.problem);
  }
}

// A store's transaction id is whatever bytes it sends; one that is not UTF-8 once threw out of
// the grant, which left the purchase unconfirmed, to be granted and thrown on again.
TEST(PurchaseJournalText, AnIdThatIsNotUtf8IsJournaledAndFoundAgain) {
  StoredSettings settings;
  PurchaseJournal journal(settings);
  journal.add("T\xff\xfe");
  journal.add("T2");
  const PurchaseJournal reread(settings);
  EXPECT_TRUE(reread.problem().empty());
  EXPECT_TRUE(reread.contains("T\xff\xfe"));
  EXPECT_FALSE(reread.contains("T\xff"));
  EXPECT_THAT(reread.ids(), ElementsAre("T\\xff\\xfe", "T2"));
}

}  // namespace
}  // namespace wy
