/*
 * Forks a child that runs a callback, with two pipes as the handshake: the child writes a byte
 * when it pauses, and the parent holds it there until Finish() closes the write end of the other
 * pipe.
 */
#include "support/other_copy.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

OtherCopy::OtherCopy(const std::function<void(const Pause&)>& body) {
  int ready[2], go[2];
  if (pipe(ready) != 0 || pipe(go) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(ready[0]);
    // While the child kept its own copy of this write end open, its read in the pause could never
    // see end of file.
    close(go[1]);
    const Pause pause = [&] {
      const char c = 'p';
      ssize_t ignored = write(ready[1], &c, 1);
      (void)ignored;
      char d;
      ignored = read(go[0], &d, 1);  // the test writes or closes its end
    };
    int status = 0;
    try {
      body(pause);
    } catch (...) {
      status = 1;
    }
    _exit(status);
  }
  // With the child holding the only write end, a child that ends without pausing makes the read
  // below return 0, so paused_ stays false.
  close(ready[1]);
  close(go[0]);
  go_ = go[1];
  char c;
  paused_ = read(ready[0], &c, 1) == 1;
  close(ready[0]);
}

int OtherCopy::Finish() {
  if (go_ >= 0) close(go_);
  // The resets make a later call, such as the destructor's, return 255 without closing or waiting
  // again.
  go_ = -1;
  if (pid_ <= 0) return 255;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

OtherCopy::~OtherCopy() { Finish(); }

std::string PausingBackend::WaitKey(const platform::Screen& screen, double deadline) {
  if (!paused_ && ScriptEmpty()) {
    paused_ = true;
    pause_();
    Type(then_);
  }
  return TestBackend::WaitKey(screen, deadline);
}

}  // namespace testing_support
