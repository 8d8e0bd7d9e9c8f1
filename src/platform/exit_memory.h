#pragma once
// What a run keeps to its end (the places of a long call log: many thousands of small
// pieces) can be left to the operating system, which takes a process's memory back whole
// and at once, instead of being freed piece by piece just before the process ends.
#include <memory>

namespace platform {

// Said by a program that ends when its command is done: from then on, LeaveToExit keeps
// what it is given until the end. Without it (a test that runs many commands) it frees it.
void EndWithTheCommand();

// Frees `kept` now, or keeps it reachable until the process ends (so that a leak checker
// counts it as in use, not lost) once EndWithTheCommand was said.
void LeaveToExit(std::shared_ptr<void> kept);

}  // namespace platform
