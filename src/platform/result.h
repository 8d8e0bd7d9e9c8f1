#pragma once
// The one way an operation of the pure half says that it could not be done: its Result is
// the value, or the Problem that says in one line what is wrong, with the exit status the
// command line leaves with for it and, where a file was read, the line of the file.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct Problem {
  int status = 0;         // an exit status of the command line's table (cli/command_line.h);
                          // 0 where the layer that found it leaves the status to its caller,
                          // a kind named beside the operation that its caller turns into one,
                          // or the system's error number (SystemProblem)
  std::string text;       // what is wrong, one line
  std::int64_t line = 0;  // the line of the file where it was found; 0 when no file was read
  // The others found in the same pass, in the order found: a file's several errors.
  std::vector<Problem> more = {};
  bool operator==(const Problem&) const = default;
};

// A failure the system reported (a device that would not open, a program that would not
// start): its error number (errno) as the status and its words for it as the text.
inline Problem SystemProblem(int error) { return Problem{error, std::strerror(error)}; }

// The problems found, in order, as one: the first, with the others as its `more`.
// `found` holds one at least.
inline Problem AllOf(std::vector<Problem> found) {
  Problem first = std::move(found.front());
  first.more.assign(std::make_move_iterator(found.begin() + 1), std::make_move_iterator(found.end()));
  return first;
}
// `first` and then each of its `more`.
template <typename Each>
void ForEachProblem(const Problem& first, Each&& each) {
  each(first);
  for (const Problem& other : first.more) each(other);
}

// A value of T, or the Problem that kept it from being made. True when it holds the value.
template <typename T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(platform::Problem problem) : state_(std::in_place_index<1>, std::move(problem)) {}

  explicit operator bool() const { return state_.index() == 0; }
  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  // The value taken out of a Result that is not kept: a value that only moves (a lock, an
  // open file) comes out of the call that made it.
  T&& operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  // Only for a Result that holds no value.
  const platform::Problem& Problem() const { return std::get<1>(state_); }

 private:
  std::variant<T, platform::Problem> state_;
};

// Done, or the Problem that kept it from being done.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(platform::Problem problem) : problem_(std::move(problem)) {}

  explicit operator bool() const { return !problem_; }
  // Only for a Result that is not done.
  const platform::Problem& Problem() const { return *problem_; }

 private:
  std::optional<platform::Problem> problem_;
};

// Done: what an operation without a value returns when it went well.
inline Result<> Done() { return {}; }

}  // namespace platform
