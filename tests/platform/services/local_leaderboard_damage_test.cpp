// leaderboard.json damaged after its save, by a disk, a cut power, a hand or another version:
// the board keeps the last good entries, the damaged file is kept beside it, and one log line
// says what happened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/local_games_fixture.hpp"
#include "platform/storage/file_checksum.hpp"

namespace wy::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// One bit of the byte at the first place the text holds what.
std::string flip_bit_in(std::string text, const std::string& what) {
  // Flipping the lowest bit keeps the text's length and turns '3' (0x33) into '2' (0x32) and 'A'
  // (0x41) into '@' (0x40), so 300 reads 200 and the JSON still parses. When what is not found,
  // the test is marked failed and the text comes back unchanged.
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text[at] = static_cast<char>(text[at] ^ 0x01);
  return text;
}

// The board that play_and_save leaves behind, highest score first. A recovery from the backup copy
// must give exactly this.
const NamesAndScores kSaved = {{"Ann", 300}, {"Bo", 200}};

// The tests here share one pattern: put files in the folder, clear the log, then start a new
// service and ask for its board. The log has to be cleared after the damage and before that start,
// because the_log_line counts every line since the last clear.
class LeaderboardDamage : public LocalGamesServiceTest {
 protected:
  // Two reports, saved to the file and its backup copy.
  std::string play_and_save() {
    // The service lives only inside this method, so callers damage the files after it has gone.
    // The file and its copy must be equal here: the cases rely on the copy still holding kSaved
    // once the file alone is damaged.
    auto games = service();
    EXPECT_EQ(report(*games, "Ann", 300), true);
    EXPECT_EQ(report(*games, "Bo", 200), true);
    EXPECT_EQ(file_text(), test::file_text(backup()));
    return file_text();
  }

  // The only log line since the last clear.
  std::string the_log_line() {
    // An empty log gives back an empty string instead of calling front() on an empty vector, so
    // the caller's own expectation fails with a readable message and the test doesn't crash.
    const std::vector<std::string> lines = log_lines();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? "" : lines.front();
  }
};

// Each case damages leaderboard.json after a good save. A byte changed inside a score or a
// name still parses: only the checksum tells.
TEST_F(LeaderboardDamage, ADamagedFileGivesWayToItsBackupCopyAndIsKeptAside) {
  // The reported text is the middle of the log line, between the file's path and "; loaded its
  // backup copy".
  struct Case {
    const char* what;
    std::function<void(const fs::path& file, const std::string& saved)> damage;
    const char* reported;
  };
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before the
  // next service opens the file.
  const auto write = [](const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  };
  // The cases run from text that is no longer JSON, through text that differs from its checksum,
  // to things that are no regular file or are too large. The last case only grows the file to
  // 100000000 bytes, and the size alone must be enough to refuse it.
  const Case cases[] = {
      {"cut short", [&](const fs::path& f, const std::string& saved) { write(f, saved.substr(0, saved.size() / 2)); },
       "could not be read (not JSON)"},
      {"emptied", [&](const fs::path& f, const std::string&) { write(f, ""); }, "could not be read (not JSON)"},
      {"a bit flipped in a score (300 reads 200)",
       [&](const fs::path& f, const std::string& saved) { write(f, flip_bit_in(saved, "300")); },
       "could not be read (it does not match its checksum: a byte changed after it was saved)"},
      {"a bit flipped in a name (Ann reads @nn)",
       [&](const fs::path& f, const std::string& saved) { write(f, flip_bit_in(saved, "Ann")); },
       "could not be read (it does not match its checksum: a byte changed after it was saved)"},
      {"a byte that is not UTF-8 in a name",
       [&](const fs::path& f, const std::string& saved) {
         std::string text = saved;
         // 0xff never occurs in UTF-8. The report expected is still the checksum's, not "not
         // JSON", so the mismatch has to be what names the damage.
         text[text.find("Ann") + 1] = '\xff';
         write(f, text);
       },
       "could not be read (it does not match its checksum: a byte changed after it was saved)"},
      {"a score of the wrong type",
       [&](const fs::path& f, const std::string& saved) {
         std::string text = saved;
         // The quoted "3" is three characters long, like the 300 it replaces, so the file keeps
         // its size and stays valid JSON. The checksum is reported, not the entry's wrong type.
         text.replace(text.find("300"), 3, "\"3\"");
         write(f, text);
       },
       "could not be read (it does not match its checksum: a byte changed after it was saved)"},
      {"gone", [](const fs::path& f, const std::string&) { fs::remove(f); }, "is missing"},
      {"a FIFO in its place",
       [](const fs::path& f, const std::string&) {
         // The saved file has to go first, as mkfifo fails on a name that exists. A plain blocking
         // open of a FIFO for reading waits for a writer, and none ever comes here, so a service
         // that opened it that way would hang the test.
         fs::remove(f);
         ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
       },
       "could not be read (it is a FIFO, not a regular file)"},
      {"a link to an endless device",
       [](const fs::path& f, const std::string&) {
         // Reading /dev/zero to its end would never finish. The report names what the link leads
         // to, a character device, and not the link itself.
         fs::remove(f);
         fs::create_symlink("/dev/zero", f);
       },
       "could not be read (it is a character device, not a regular file)"},
      {"a folder in its place",
       [](const fs::path& f, const std::string&) {
         fs::remove(f);
         fs::create_directory(f);
       },
       "could not be read (it is a folder, not a regular file)"},
      {"100 MB", [](const fs::path& f, const std::string&) { fs::resize_file(f, 100'000'000); },
       "could not be read (it holds 100000000 bytes, more than the 65536 a leaderboard file may hold)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_folder();
    const std::string saved = play_and_save();
    c.damage(file(), saved);
    // Asked before the next service starts, since that start puts a file back under this name.
    // symlink_status looks at the entry itself without following a link. Only the case that
    // removes the file and puts nothing in its place makes this true, and then there is nothing to
    // move aside.
    const bool gone = !fs::exists(fs::symlink_status(file()));
    engine_.log().clear();

    auto games = service();
    EXPECT_EQ(names_and_scores(games->board()), kSaved);
    const std::string line = the_log_line();
    EXPECT_THAT(line, HasSubstr("Leaderboard " + file().string() + " " + c.reported + "; loaded its backup copy " +
                                backup().string()));
    const auto aside = aside_files();
    // This has to be an ASSERT because front() is called on the list below. A failure here ends
    // the whole test, so the cases after it don't run.
    ASSERT_EQ(aside.size(), gone ? 0u : 1u);
    if (!gone) {
      EXPECT_THAT(line, HasSubstr("; the damaged file moved aside to " + aside.front().string()));
    }

    // The good entries went back in place at once: the next start is clean.
    EXPECT_EQ(file_text(), saved);
    // This second start must find nothing to repair. The front() in the message is evaluated only
    // when the expectation fails, which is when the log has a line, so an empty log is no problem.
    engine_.log().clear();
    EXPECT_EQ(names_and_scores(service()->board()), kSaved);
    EXPECT_TRUE(log_lines().empty()) << log_lines().front();
  }
}

// Without a sound copy (a file an older game wrote, a hand edit, both damaged) the file loses
// only its bad entries; the original is kept beside it and the good entries replace it at once.
TEST_F(LeaderboardDamage, WithoutASoundCopyABadEntryCostsOnlyItself) {
  // Ann and Cy are sound entries on either side of the bad one. Cy's survival shows that loading
  // carries on after the bad entry and doesn't stop at it.
  const std::string ann = R"({"name": "Ann", "score": 90, "date": "2026-12-01"})";
  const std::string cy = R"({"name": "Cy", "score": 30, "date": "2026-12-02"})";
  // The bad entry is raw text because several cases hold bytes that are not UTF-8, and nlohmann's
  // dump throws on those by default.
  struct Case {
    const char* what;
    std::string bad;  // the entry between Ann's and Cy's
    const char* reported;
  };
  // The score 18446744073709551615 is the largest unsigned 64-bit number: it fits an unsigned
  // integer but not a signed one, whose limit is 9223372036854775807. The 200 brackets go past the
  // limit of 100 levels named in the report.
  const Case cases[] = {
      {"a name that is not UTF-8", "{\"name\": \"Zo\xeb\", \"score\": 50, \"date\": \"2026-12-01\"}",
       "entry 2: its name is not UTF-8"},
      {"a date that is not UTF-8", "{\"name\": \"Zoe\", \"score\": 50, \"date\": \"2026\xff\"}",
       "entry 2: its date is not UTF-8"},
      {"a newer member that is not UTF-8",
       "{\"name\": \"Zoe\", \"score\": 50, \"date\": \"2026-12-01\", \"truck\": \"\xc0\"}",
       "entry 2: a member that is not UTF-8 text"},
      {"a name that is a number", R"({"name": 7, "score": 50, "date": ""})", "entry 2: no name"},
      {"a score that is text", R"({"name": "Bo", "score": "lots", "date": ""})", "entry 2: no whole score"},
      {"a score with a fraction", R"({"name": "Bo", "score": 1.5, "date": ""})", "entry 2: no whole score"},
      {"a score beyond 64 bits", R"({"name": "Bo", "score": 18446744073709551615, "date": ""})",
       "entry 2: a score beyond 64 bits"},
      {"no date", R"({"name": "Bo", "score": 50})", "entry 2: no date"},
      {"an entry that is no object", "[1, 2]", "entry 2: not an object"},
      {"a newer member nested 200 deep",
       R"({"name": "Bo", "score": 50, "date": "", "replay": )" + std::string(200, '[') + std::string(200, ']') + "}",
       "entry 2: nested deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files set aside by the case before would break the count of exactly one below.
    for (const fs::path& aside : aside_files()) fs::remove(aside);
    // The text has no checksum, so no mismatch can be reported and the entries are judged one by
    // one. Entries are counted from 1 in the log, which makes the middle one "entry 2".
    const std::string text =
        "{\"leaderboard\": \"wreckyard.top_score\", \"entries\": [" + ann + ", " + c.bad + ", " + cy + "]}";
    folder_->write(LocalGamesService::kFileName, text);
    engine_.log().clear();

    auto games = service();
    EXPECT_EQ(names_and_scores(games->board()), (NamesAndScores{{"Ann", 90}, {"Cy", 30}}));
    const std::string line = the_log_line();
    EXPECT_THAT(line, HasSubstr(file().string() + " held bad entries, left out: " + c.reported +
                                "; the damaged file is kept as "));
    const auto aside = aside_files();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::file_text(aside.front()), text) << "the damaged file is kept as it was";
    EXPECT_THAT(line, HasSubstr(aside.front().string()));
    engine_.log().clear();
    EXPECT_EQ(names_and_scores(service()->board()), (NamesAndScores{{"Ann", 90}, {"Cy", 30}}));
    EXPECT_TRUE(log_lines().empty()) << log_lines().front();
  }
}

// With no sound copy to fall back on, parsing decides. A file that parses and has a list of
// entries gives its entries even when the checksum disagrees; otherwise the board starts empty. In
// both outcomes the damaged bytes are kept aside exactly as they were.
TEST_F(LeaderboardDamage, WithoutASoundCopyAFileThatStillParsesIsUsedAsReadAndOneThatDoesNotGoesAside) {
  // file turns the saved text into the damaged one and backup_copy acts on the copy. The reported
  // text begins with a space because it follows the file's path directly.
  struct Case {
    const char* what;
    std::function<std::string(const std::string& saved)> file;
    std::function<void(const fs::path& backup)> backup_copy;
    NamesAndScores kept;
    const char* reported;
  };
  const auto no_copy = [](const fs::path& b) { fs::remove(b); };
  // The text stops inside a string, so it can't parse.
  const auto damaged_copy = [](const fs::path& b) { std::ofstream(b) << "{\"entries\": [{\"na"; };
  // With the flipped bit Ann's 300 reads 200. She then ties with Bo and is still listed first, so
  // the wrong score is kept because nothing sound can correct it. The text [1, 2, 3] is valid
  // JSON, which separates "no list of entries" from "not JSON".
  const Case cases[] = {
      {"a changed byte and no copy",
       [](const std::string& s) { return flip_bit_in(s, "300"); },
       no_copy,
       {{"Ann", 200}, {"Bo", 200}},
       " does not match its checksum: its entries are used as read; "},
      {"a changed byte and a damaged copy",
       [](const std::string& s) { return flip_bit_in(s, "300"); },
       damaged_copy,
       {{"Ann", 200}, {"Bo", 200}},
       " does not match its checksum; its backup copy is damaged too: its entries"},
      {"not JSON and no copy",
       [](const std::string& s) { return s.substr(0, 20); },
       no_copy,
       {},
       " could not be read (not JSON); moved aside to "},
      {"not JSON and a damaged copy",
       [](const std::string& s) { return s.substr(0, 20); },
       damaged_copy,
       {},
       " could not be read (not JSON; its backup copy is damaged too); moved aside to "},
      {"no list of entries",
       [](const std::string&) { return std::string("[1, 2, 3]"); },
       no_copy,
       {},
       " could not be read (no list of entries); moved aside to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_folder();
    // play_and_save writes both files again for this case, so the damage to each must come after
    // it.
    const std::string damaged = c.file(play_and_save());
    folder_->write(LocalGamesService::kFileName, damaged);
    c.backup_copy(backup());
    engine_.log().clear();

    auto games = service();
    EXPECT_EQ(names_and_scores(games->board()), c.kept);
    EXPECT_THAT(the_log_line(), HasSubstr("Leaderboard " + file().string() + c.reported));
    const auto aside = aside_files();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::file_text(aside.front()), damaged);
    // The board carries on: the next report is saved and read back.
    EXPECT_EQ(report(*games, "Dee", 250), true);
    // A new service reads the file back: three entries where two were kept, one where the board
    // started empty.
    EXPECT_EQ(service()->board().entries().size(), c.kept.size() + 1);
  }
}

TEST_F(LeaderboardDamage, AMissingFileWithADamagedCopyStartsEmptyAndSaysSo) {
  // Only the copy is written, so leaderboard.json is missing from the start. The log line is
  // compared whole, not by a part of it.
  folder_->write(std::string(LocalGamesService::kFileName) + ".bak", "{\"entries\": [");
  auto games = service();
  EXPECT_TRUE(games->board().entries().empty());
  EXPECT_EQ(the_log_line(), "Leaderboard " + file().string() + " is missing and its backup copy " + backup().string() +
                                " could not be read (not JSON); the board starts empty");
}

// What a newer version wrote in the file and in its entries loads clean and survives the
// next save, for the entries still on the board.
TEST_F(LeaderboardDamage, ANewerVersionsMembersAreKeptWhenTheFileIsWrittenAgain) {
  // format, seasons, truck and replay stand for members this version doesn't use. They sit at the
  // top level, inside entries and nested, so each place is tested.
  nlohmann::json doc = {
      {"leaderboard", kBoard},
      {"format", 3},
      {"seasons", {{"winter", {1, 2}}, {"note", "Zo\u00eb"}}},
      {"entries",
       {{{"name", "Ann"}, {"score", 300}, {"date", "2026-12-01"}, {"truck", "Crusher"}, {"replay", {{"frames", 9}}}},
        {{"name", "Bo"}, {"score", 100}, {"date", "2026-12-02"}, {"truck", "Mixer"}}}}};
  // The checksum makes this a sound file, so loading it must log nothing.
  folder_->write(LocalGamesService::kFileName, text_with_checksum(doc, 4, ' '));
  {
    auto games = service();
    EXPECT_EQ(names_and_scores(games->board()), (NamesAndScores{{"Ann", 300}, {"Bo", 100}}));
    // Cy's 200 lands between Ann's 300 and Bo's 100, which moves Bo from index 1 to index 2. Bo's
    // extra members have to move with him and not stay with the index.
    EXPECT_EQ(report(*games, "Cy", 200), true);
  }
  EXPECT_TRUE(log_lines().empty()) << log_lines().front();
  for (const fs::path& path : {file(), backup()}) {
    nlohmann::json saved = nlohmann::json::parse(test::file_text(path));
    EXPECT_EQ(saved["format"], 3);
    EXPECT_EQ(saved["seasons"], doc["seasons"]);
    const auto& entries = saved["entries"];
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["truck"], "Crusher");
    EXPECT_EQ(entries[0]["replay"], doc["entries"][0]["replay"]);
    EXPECT_EQ(entries[1]["name"], "Cy");
    // Cy now stands where Bo stood and must not take over his truck.
    EXPECT_FALSE(entries[1].contains("truck"));
    EXPECT_EQ(entries[2]["truck"], "Mixer");
    EXPECT_EQ(take_checksum(saved), Checksum::Matches);
  }
}

// What a newer version added that cannot be kept costs only itself.
TEST_F(LeaderboardDamage, ANewerMemberThatIsNotUtf8OrNestsTooDeepIsLeftOutAndTheEntriesKept) {
  const std::string entries = R"("entries": [{"name": "Ann", "score": 90, "date": "2026-12-01"}])";
  // The reported text names the member and no entry number, since the damage is outside the list
  // of entries.
  const struct {
    const char* what;
    std::string member;
    const char* reported;
  } cases[] = {
      {"not UTF-8", "\"cloud\": \"a\xfe\"", "the member 'cloud': not UTF-8 text"},
      {"nested 200 deep", "\"cloud\": " + std::string(200, '[') + std::string(200, ']'),
       "the member 'cloud': nested deeper than 100 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& aside : aside_files()) fs::remove(aside);
    // The bad member comes before the entries, so loading has to get past it to reach Ann.
    folder_->write(LocalGamesService::kFileName, "{" + c.member + ", " + entries + "}");
    engine_.log().clear();
    auto games = service();
    EXPECT_EQ(names_and_scores(games->board()), (NamesAndScores{{"Ann", 90}}));
    // The closing semicolon pins the end of the list: nothing else may be reported as left out.
    EXPECT_THAT(the_log_line(), HasSubstr("held bad entries, left out: " + std::string(c.reported) + ";"));
    EXPECT_FALSE(nlohmann::json::parse(file_text()).contains("cloud"));
  }
}

// Temporary files of a game killed while saving go at the next start, but never one another
// game still running may be writing.
TEST_F(LeaderboardDamage, TemporaryFilesOfEndedWritersAreCleared) {
  // The child gives a process id that is known to have ended. It leaves through _exit so that it
  // runs none of the exit handlers it inherited from the test program.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  // Until it is waited for, an ended child remains as a zombie and its id still counts as
  // existing.
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string prefix = "leaderboard.json.tmp-";
  folder_->write(prefix + std::to_string(ended) + "-0", "{\"entries\": [");
  // A file with this process's own id is expected to go even though the process is running, as the
  // id was used again after a kill.
  folder_->write(prefix + std::to_string(::getpid()) + "-4", "{");   // a killed game that had this id
  folder_->write(prefix + std::to_string(::getppid()) + "-1", "{");  // a game still running
  folder_->write("settings.json.tmp-1-1", "{");                      // the settings' own
  // Asking for the board is what clears the files. The parent's file stays because that process is
  // alive, and the settings' file because its name has another prefix.
  service()->board();
  EXPECT_EQ(names_in(folder_->path()),
            (std::vector<std::string>{prefix + std::to_string(::getppid()) + "-1", "settings.json.tmp-1-1"}));
}

}  // namespace
}  // namespace wy::test
