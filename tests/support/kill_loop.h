#pragma once
// Kills a writer of the user's files at random moments and checks what it leaves.
//
// A child process writes versions 0, 1, 2 ... of a file, one after the other, until it is
// killed with SIGKILL a random time after it started; then the check reads what is on
// disk, as the program would at its next start. Point it at any writer:
//
//   KilledWriter setup{
//       [](int version) { refdata::WriteSetupFile(Version(version)); },
//       [] { return CheckSetupIsWhole(); },   // "" when whole, else what is wrong
//       "TLSETUP.BIN"};
//   KillLoopFigures f = RunKillLoop(setup, Kills(), 0.05);
#include <functional>
#include <string>

namespace testing_support {

struct KilledWriter {
  std::function<void(int version)> write;  // runs in the child
  std::function<std::string()> check;      // runs after each kill; "" when all is well
  std::string file;                        // the file replaced, whose leftovers are counted
};

struct KillLoopFigures {
  int kills = 0;
  int midWrite = 0;       // kills that left a temporary file behind (caught inside a write)
  int maxLeftovers = 0;   // temporary files seen at once after a kill
  std::string fault;       // the first check that failed, with the kill it followed
};

// `kills` runs, each killed after a random delay of up to `maxDelay` seconds.
KillLoopFigures RunKillLoop(const KilledWriter& writer, int kills, double maxDelay);

// How many kills a loop makes: TELO_STRESS_KILLS when set (make stress), else `fallback`.
int Kills(int fallback);

}  // namespace testing_support
