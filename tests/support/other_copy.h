#pragma once
// A second copy of the program at work in the same folder: a child process that runs
// `body` and, at the moment `body` calls the pause it is handed (holding whatever it took
// by then), lets the test go on until Finish() releases it.
//
//   OtherCopy other([](const auto& pause) {
//     auto state = contacts::OpenDirectory(quiet);   // in the directory ...
//     pause();                                        // ... while the test tries too
//     contacts::CloseDirectory(*state, quiet);
//   });
//   ... the test's own copy is refused ...
//   EXPECT_EQ(other.Finish(), 0);
#include <sys/types.h>

#include <functional>
#include <string>

#include "support/test_backend.h"

namespace testing_support {

class OtherCopy {
 public:
  using Pause = std::function<void()>;
  explicit OtherCopy(const std::function<void(const Pause&)>& body);
  ~OtherCopy();
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;
  // True once the child has reached its pause (false when it ended before).
  bool Paused() const { return paused_; }
  // Lets the child go on and waits until it ends: its exit status (0 when `body` returned,
  // 1 when it threw, 255 when it did not end normally).
  int Finish();

 private:
  pid_t pid_ = -1;
  int go_ = -1;
  bool paused_ = false;
};

// A test backend for the other copy: the first time its program waits for a key that the
// script does not hold (inside a menu, say, holding what it took), it pauses; when let go
// it goes on with the keys `then`.
class PausingBackend : public platform::TestBackend {
 public:
  PausingBackend(OtherCopy::Pause pause, std::string then) : pause_(std::move(pause)), then_(std::move(then)) {}
  std::string WaitKey(const platform::Screen& screen, double deadline) override;

 private:
  OtherCopy::Pause pause_;
  std::string then_;
  bool paused_ = false;
};

}  // namespace testing_support
