#include "platform/console/console.h"

#include <gtest/gtest.h>

#include "support/test_backend.h"

namespace platform {
namespace {

const std::vector<ToneStep> kBeep = {{600, 1}, {100, 1}, {600, 1}, {100, 1}, {600, 1}};

TEST(ConsoleSound, ASoundTakesItsTimeAndIsOneSoundWhateverItsTones) {
  TestBackend backend;
  Console console(backend);
  console.Sound(kBeep);
  console.Tone(2000, 2);
  EXPECT_NEAR(console.Monotonic(), 7 / 18.2, 1e-9);
  EXPECT_EQ(backend.sounds, (std::vector<std::size_t>{0, 5}));
  ASSERT_EQ(backend.tones.size(), 6u);
  EXPECT_NEAR(backend.tones[4].at, 4 / 18.2, 1e-9);
  EXPECT_NEAR(backend.tones[5].at, 5 / 18.2, 1e-9);
  // Keys typed one at a time do not cut a sound short.
  backend.Type("ab");
  EXPECT_EQ(console.WaitKey(), "a");
  console.Sound(kBeep);
  EXPECT_NEAR(console.Monotonic(), 12 / 18.2, 1e-9);
  EXPECT_EQ(backend.sounds.size(), 3u);
}

TEST(ConsoleSound, WhileKeysWaitSoundsTakeNoTimeAndABurstSoundsOnce) {
  TestBackend backend;
  Console console(backend);
  backend.Paste("xyz");
  for (const char* key : {"x", "y", "z"}) {
    EXPECT_EQ(console.WaitKey(), key);
    console.Sound(kBeep);  // the refusal of each key
  }
  EXPECT_EQ(console.Monotonic(), 0);
  EXPECT_EQ(backend.sounds.size(), 1u);
  EXPECT_EQ(backend.tones.size(), 5u);
  // The burst is over once the program finds no key waiting: sounds are heard in full again.
  backend.Pause(1);
  backend.Type("k");
  EXPECT_EQ(console.WaitKey(), "k");
  console.Sound(kBeep);
  EXPECT_EQ(backend.sounds.size(), 2u);
  EXPECT_NEAR(console.Monotonic(), 1 + 5 / 18.2, 1e-9);
}

}  // namespace
}  // namespace platform
