#pragma once
// A pseudo-terminal for tests of the terminal code: the code under test gets the slave
// side as its terminal, the test types into the master side and reads what was drawn.
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// The terminal types the program must work under, and a test name made of one.
inline const char* const kTerminalTypes[] = {"xterm-256color", "tmux-256color", "screen", "linux"};
std::string TerminalTestName(const char* term);

class PseudoTerminal {
 public:
  PseudoTerminal(int rows = 25, int columns = 80);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& slave_name() const { return slaveName_; }

  // Keys typed at the terminal.
  void Type(std::string_view bytes);
  void Resize(int rows, int columns);
  termios SlaveModes() const;

  // Everything the terminal has been sent so far (read without waiting), appended to
  // Output(); returns what was new.
  std::string Drain();
  // Reads until `done(Output())` holds or `seconds` pass; returns whether it held.
  bool ReadUntil(const std::function<bool(const std::string&)>& done, double seconds);
  const std::string& Output() const { return output_; }
  // Closes the master side: the slave sees a hang-up.
  void HangUp();
  // Closes the slave side in this process (after a child has taken it over).
  void CloseSlave();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slaveName_;
  std::string output_;
};

}  // namespace testing_support
