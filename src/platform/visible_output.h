#pragma once
// Text on its way to a terminal, with nothing in it that the terminal would take as a
// command: every control character (C0, DEL, and C1 written in UTF-8) goes out as a
// visible escape such as "\x1b", so that a byte of a log or a contact can neither set the
// window's title nor clear the screen. Line ends (LF, CR LF) and tabs go out as they are.
#include <streambuf>

namespace platform {

class VisibleOutput : public std::streambuf {
 public:
  explicit VisibleOutput(std::streambuf& to) : to_(to) { setp(buffer_, buffer_ + sizeof buffer_); }
  // A CR still held (it could have begun a CR LF) goes out as an escape.
  ~VisibleOutput() override;
  VisibleOutput(const VisibleOutput&) = delete;
  VisibleOutput& operator=(const VisibleOutput&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // False when the text could not be written.
  bool Escaped(unsigned char c);
  bool Put(unsigned char c);
  // Sends what the put area holds; false when it could not be written.
  bool Drain();
  std::streambuf& to_;
  bool heldCr_ = false;    // a CR whose next byte decides
  bool heldLead_ = false;  // 0xC2, which may lead a C1 control in UTF-8
  char buffer_[4096];
};

}  // namespace platform
