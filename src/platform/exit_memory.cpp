#include "platform/exit_memory.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

bool endsWithTheCommand = false;
// Never destroyed: its destructor would free, at exit, all that it was given to spare.
std::vector<std::shared_ptr<void>>* leftToExit = nullptr;

}  // namespace

void EndWithTheCommand() { endsWithTheCommand = true; }

void LeaveToExit(std::shared_ptr<void> kept) {
  if (!endsWithTheCommand || !kept) return;
  if (!leftToExit) leftToExit = new std::vector<std::shared_ptr<void>>;
  leftToExit->push_back(std::move(kept));
}

}  // namespace platform
