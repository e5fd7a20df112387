// Kills a saving game with SIGKILL at random moments, again and again, and after every kill
// loads what it left: the stored settings, the local leaderboard and the purchase journal must
// each hold the last save the game had seen completed before it died, or the one after it;
// never an older one, a torn one or none, and a purchase is granted exactly once.
//   save_kill_soak [--cycles N] [--seed S] [--only settings|leaderboard|purchases]
// N kills for each of the three (default 1000); prints what it found and exits 1 on any fault.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "soak/kill_harness.hpp"
#include "soak/save_lives.hpp"
#include "support/temp_folder.hpp"

namespace wy::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMeasuredSaves = 5;

struct Options {
  int cycles = 1000;
  unsigned long long seed = std::random_device{}();
  std::string only;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "save_kill_soak: %s\nusage: save_kill_soak [--cycles N] [--seed S] [--only KIND]\n", why);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) usage(("missing value after " + flag).c_str());
    const std::string value = argv[++i];
    if (flag == "--cycles")
      options.cycles = std::atoi(value.c_str());
    else if (flag == "--seed")
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (flag == "--only")
      options.only = value;
    else
      usage(("unknown option " + flag).c_str());
  }
  if (options.cycles < 1) usage("--cycles needs a whole number above 0");
  return options;
}

// One kind of save, killed options.cycles times on the same folders, each life going on from
// what the last one left.
bool soak(const SaveKind& kind, const Options& options, std::mt19937_64& random) {
  const TempFolder data;
  const TempFolder store;
  KillTally tally;
  Clock::duration startup{};
  Clock::duration per_save = std::chrono::milliseconds(5);
  for (int cycle = 1; cycle <= options.cycles; ++cycle) {
    try {
      SavingChild child({"save_kill_soak", "--child", kind.name, data.path().string(), store.path().string()});
      const auto born = Clock::now();
      // Most kills fall among the saves; one in five while the game starts and loads.
      const bool at_start = cycle > 1 && random() % 5 == 0;
      Clock::time_point moment;
      if (at_start) {
        moment = born + std::chrono::nanoseconds(random() % (startup.count() + 1));
      } else {
        if (!child.wait_for_report(std::chrono::seconds(30))) throw std::runtime_error("no save within 30 s");
        const auto first = Clock::now();
        if (cycle == 1) {  // how long a start and a save take here
          startup = first - born;
          for (int i = 0; i < kMeasuredSaves; ++i)
            if (!child.wait_for_report(std::chrono::seconds(30))) throw std::runtime_error("saving stopped");
          per_save = (Clock::now() - first) / kMeasuredSaves;
        }
        // Anywhere within about eight saves after the first.
        moment = first + std::chrono::nanoseconds(random() % (8 * per_save.count() + 1));
      }
      child.kill_at(moment);
      tally.saves_reported += static_cast<long>(child.reports().size());
      kind.check(data.path(), store.path(), child.reports(), tally);
      ++tally.kills;
    } catch (const std::exception& fault) {
      std::printf("%s: FAULT on kill %d (seed %llu): %s\n", kind.name, cycle, options.seed, fault.what());
      return false;
    }
  }
  std::printf("%s: %s\n", kind.name, tally.summary().c_str());
  return true;
}

}  // namespace
}  // namespace wy::test

int main(int argc, char** argv) {
  using namespace wy::test;
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
    for (const SaveKind& kind : save_kinds())
      if (kind.name == std::string(argv[2])) kind.live(argv[3], argv[4]);
    return 2;
  }
  const Options options = parse(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, even into a file
  std::printf("save_kill_soak: %d kills each, seed %llu\n", options.cycles, options.seed);
  std::mt19937_64 random(options.seed);
  bool sound = true;
  for (const SaveKind& kind : save_kinds())
    if (options.only.empty() || options.only == kind.name) sound = soak(kind, options, random) && sound;
  return sound ? 0 : 1;
}
