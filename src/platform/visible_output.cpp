/*
 * Filters bytes through Put, which escapes controls and holds back a CR or 0xC2 until the next
 * byte shows what it is. The held flags outlive a Drain, so a pair split between two buffers or by
 * a flush is still recognised. At most one flag is set at a time, because Put settles the held
 * byte before holding another.
 */
#include "platform/visible_output.h"

#include <cstdio>

namespace platform {
namespace {

constexpr unsigned char kUtf8C1Lead = 0xC2;

}  // namespace

VisibleOutput::~VisibleOutput() {
  Drain();
  // With no byte to follow, a held 0xC2 leads no C1 control and goes out unchanged.
  if (heldLead_) to_.sputc(static_cast<char>(kUtf8C1Lead));
  if (heldCr_) Escaped('\r');
  to_.pubsync();
}

bool VisibleOutput::Escaped(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02x", c);
  return to_.sputn(text, 4) == 4;
}

bool VisibleOutput::Put(unsigned char c) {
  if (heldCr_) {
    heldCr_ = false;
    if (c == '\n') return to_.sputc('\r') != traits_type::eof() && to_.sputc('\n') != traits_type::eof();
    if (!Escaped('\r')) return false;
  }
  if (heldLead_) {
    heldLead_ = false;
    if (c >= 0x80 && c <= 0x9F) return Escaped(kUtf8C1Lead) && Escaped(c);
    if (to_.sputc(static_cast<char>(kUtf8C1Lead)) == traits_type::eof()) return false;
  }
  if (c == '\r') {
    heldCr_ = true;
    return true;
  }
  if (c == kUtf8C1Lead) {
    heldLead_ = true;
    return true;
  }
  if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return Escaped(c);
  return to_.sputc(static_cast<char>(c)) != traits_type::eof();
}

bool VisibleOutput::Drain() {
  bool written = true;
  for (char* p = pbase(); p < pptr() && written; ++p) written = Put(static_cast<unsigned char>(*p));
  setp(buffer_, buffer_ + sizeof buffer_);
  return written;
}

VisibleOutput::int_type VisibleOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An eof argument asks for a flush alone, and success must be reported as something other than
  // eof.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return Put(static_cast<unsigned char>(traits_type::to_char_type(c))) ? c : traits_type::eof();
}

int VisibleOutput::sync() { return Drain() && to_.pubsync() == 0 ? 0 : -1; }

}  // namespace platform
