/*
 * Forks a child that writes version after version of a file, kills it after a random delay and
 * checks what is on disk. The child reports finished versions through a pipe, from which the
 * parent works out where the next child starts. The first fault ends the loop.
 */
#include "support/kill_loop.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/files.h"

namespace testing_support {

KillLoopFigures RunKillLoop(const KilledWriter& writer, int kills, double maxDelay) {
  KillLoopFigures figures;
  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> delay(0, maxDelay);
  int version = 0;
  for (int k = 0; k < kills && figures.fault.empty(); ++k) {
    // Each child starts where the last one was killed, so versions keep alternating.
    int first = version;
    int donePipe[2];
    if (pipe(donePipe) != 0) return figures;
    pid_t pid = fork();
    if (pid == 0) {
      // The child loops until it is killed, so it must not outlive a parent that dies.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(donePipe[0]);
      for (int v = first;; ++v) {
        writer.write(v);
        // Tells the parent which versions are whole on disk.
        ssize_t ignored = write(donePipe[1], &v, sizeof v);
        (void)ignored;
      }
    }
    // If the parent kept its own write end open, the read loop below would never come to the end
    // of the pipe.
    close(donePipe[1]);
    std::this_thread::sleep_for(std::chrono::duration<double>(delay(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // With no version finished this stays first - 1, so the next child starts at first again; with
    // 4 and 5 done it starts at 6.
    int lastDone = first - 1;
    for (int v; read(donePipe[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) lastDone = v;
    close(donePipe[0]);
    version = lastDone + 1;
    ++figures.kills;
    int leftovers = static_cast<int>(platform::ReplacementLeftovers(writer.file).size());
    figures.maxLeftovers = std::max(figures.maxLeftovers, leftovers);
    if (leftovers > 0) ++figures.midWrite;
    std::string fault = writer.check();
    if (!fault.empty()) figures.fault = "after kill " + std::to_string(k + 1) + ": " + fault;
  }
  return figures;
}

int Kills(int fallback) {
  const char* n = std::getenv("TELO_STRESS_KILLS");
  return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : fallback;
}

}  // namespace testing_support
