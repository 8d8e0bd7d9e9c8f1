#include "platform/console/ansi_writer.h"

#include "platform/codepage.h"

namespace platform {
namespace {

// How light each DOS colour looks (perceived luminance of the VGA palette, 0-255); on a
// terminal without colours the lighter of a cell's two colours becomes its background.
constexpr int kLightness[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 184, 210, 136, 155, 235, 255};

void ModelCursor(const Screen& screen, int& row, int& column) {
  row = screen.Row();
  column = screen.Column();
  if (screen.CursorPastEnd()) row = kRows, column = kColumns;
}

// A terminfo string without its padding ("$<2>"), which only slow terminals of old needed.
std::string WithoutPadding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

GlyphSet GlyphSet::NoUtf8(std::string_view smacs, std::string_view rmacs, std::string_view acsc,
                          std::string_view enacs) {
  GlyphSet set;
  set.utf8 = false;
  if (smacs.empty() || rmacs.empty()) return set;
  set.enterAcs = WithoutPadding(smacs);
  set.leaveAcs = WithoutPadding(rmacs);
  set.enableAcs = WithoutPadding(enacs);
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    unsigned char letter = acsc[i], shown = acsc[i + 1];
    if (letter < 128 && shown > 32 && shown < 127) set.acs[letter] = static_cast<char>(shown);
  }
  return set;
}

ColourDepth DepthForColours(int colours) {
  if (colours >= 16) return ColourDepth::kSixteen;
  if (colours >= 8) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

int AnsiColour(int dosColour) {
  int low = dosColour & 7;
  return ((low & 1) << 2) | (low & 2) | (low >> 2) | (dosColour & 8);
}

std::string ColourSequence(int fg, int bg, ColourDepth depth) {
  fg &= 15;
  bg &= 15;
  int f = AnsiColour(fg), b = AnsiColour(bg);
  switch (depth) {
    case ColourDepth::kSixteen:
      return "\x1b[" + std::to_string((f & 8 ? 90 : 30) + (f & 7)) + ";" +
             std::to_string((b & 8 ? 100 : 40) + (b & 7)) + "m";
    case ColourDepth::kEight:
      // Starts from 0 so that a bold left by the cell before goes away.
      return std::string("\x1b[0;") + (f & 8 ? "1;" : "") + std::to_string(30 + (f & 7)) + ";" +
             std::to_string(40 + (b & 7)) + "m";
    case ColourDepth::kNone:
      if (kLightness[bg] > kLightness[fg]) return "\x1b[0;7m";
      return fg & 8 ? "\x1b[0;1m" : "\x1b[0m";
  }
  return "";
}

bool AnsiWriter::NeedsFrame(const Screen& screen) const {
  int row, column;
  ModelCursor(screen, row, column);
  return full_ || screen.Generation() != generation_ || row != cursorRow_ || column != cursorColumn_;
}

void AnsiWriter::MoveTo(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  atRow_ = row;
  atColumn_ = column;
}

AnsiWriter::Glyph AnsiWriter::GlyphFor(std::uint8_t code) const {
  if (glyphs_.utf8) return {Cp437Glyph(code), false};
  if (code >= 32 && code < 127) return {std::string(1, static_cast<char>(code)), false};
  char letter = Cp437AcsLetter(code);
  char shown = letter != 0 ? glyphs_.acs[static_cast<unsigned char>(letter)] : 0;
  if (shown != 0) return {std::string(1, shown), true};
  return {std::string(1, Cp437Lookalike(code)), false};
}

void AnsiWriter::SelectSet(std::string& out, bool acs) {
  if (acs == inAcs_) return;
  out += acs ? glyphs_.enterAcs : glyphs_.leaveAcs;
  inAcs_ = acs;
}

bool AnsiWriter::BridgeGap(std::string& out, int row, int column) {
  // A few unchanged cells between two changed ones are cheaper sent again than skipped
  // with a cursor move, as long as they need no colour change (the blanks between the
  // words of a blinking prompt).
  if (atRow_ != row || atColumn_ < 1 || atColumn_ >= column) return false;
  std::string move = "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  std::string gap;
  for (int c = atColumn_; c < column; ++c) {
    const Cell& cell = shown_.At(row, c);
    if (ColourSequence(cell.fg, cell.bg, depth_) != colours_) return false;
    Glyph glyph = GlyphFor(cell.ch);
    if (glyph.acs != inAcs_) return false;
    gap += glyph.bytes;
    if (gap.size() >= move.size()) return false;
  }
  out += gap;
  atColumn_ = column;
  return true;
}

std::string AnsiWriter::Frame(const Screen& screen) {
  std::string out;
  bool full = full_;
  if (full) {
    // Clears in the terminal's own colours, so that a larger terminal is plain beyond the
    // 80 x 25 cells.
    out += "\x1b[0m\x1b[H\x1b[2J";
    if (!glyphs_.utf8 && !glyphs_.enterAcs.empty()) {
      // Whatever ran meanwhile may have left the other set selected.
      out += glyphs_.enableAcs + glyphs_.leaveAcs;
      inAcs_ = false;
    }
    colours_.clear();
    atRow_ = atColumn_ = 1;
  }
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = screen.At(r, c);
      if (!full && cell == shown_.At(r, c)) continue;
      if (atRow_ != r || atColumn_ != c) {
        if (!BridgeGap(out, r, c)) MoveTo(out, r, c);
      }
      std::string colours = ColourSequence(cell.fg, cell.bg, depth_);
      if (colours != colours_) {
        out += colours;
        colours_ = std::move(colours);
      }
      Glyph glyph = GlyphFor(cell.ch);
      SelectSet(out, glyph.acs);
      out += glyph.bytes;
      shown_.At(r, c) = cell;
      // With autowrap off the terminal's cursor stays on column 80; where it is then
      // differs between terminals, so the next cell is placed afresh.
      if (c < kColumns) {
        atColumn_ = c + 1;
      } else {
        atRow_ = atColumn_ = 0;
      }
    }
  }
  // The normal set between frames, so that nothing written by others comes out as lines.
  SelectSet(out, false);
  ModelCursor(screen, cursorRow_, cursorColumn_);
  if (atRow_ != cursorRow_ || atColumn_ != cursorColumn_) MoveTo(out, cursorRow_, cursorColumn_);
  generation_ = screen.Generation();
  full_ = false;
  return out;
}

}  // namespace platform
