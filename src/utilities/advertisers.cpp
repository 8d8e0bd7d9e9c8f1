/*
 * Loads the advertisements once per run and draws them as a grid of boxes. The reader gathers
 * lines under numbered headings while adding up their lengths, then sets highest to 0 if the file
 * fails its check. The display relies on that one value: 0 means return before any colour or
 * screen change for the grid, otherwise it bounds the boxes filled.
 */
#include "utilities/advertisers.h"

#include <cmath>

#include "platform/codepage.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/input.h"
#include "ui/drawing.h"
#include "ui/colours.h"

namespace utilities {
namespace {

constexpr int kCellWidth = 25;

// The advertisement number of a "** " line; the table keeps the lines of numbers 1 to 9.
float AdvertisementNumber(std::string_view line) {
  // The caller has already matched the three characters "** ", so substr cannot throw. A
  // non-finite value becomes 0, which InTable rejects.
  float n = platform::NumericValue(line.substr(3));
  return std::isfinite(n) ? n : 0;
}

bool InTable(float n) { return n >= 1 && n <= 9; }

// ╔═══╦═══╦═══╗ and its kin: `left`, three runs of 25 ═ joined by `join`, `right`.
std::string Border(char left, char join, char right) {
  const std::string run(kCellWidth, platform::kBoxHorizontal);
  return left + run + join + run + join + run + right;
}

void DrawGrid(ui::Kit& kit) {
  using namespace platform;
  auto& con = kit.console;
  con.WriteAt(3, 1, Border(kBoxTopLeft, kBoxTeeDown, kBoxTopRight));
  for (int row : {10, 17}) con.WriteAt(row, 1, Border(kBoxTeeRight, kBoxCross, kBoxTeeLeft));
  con.WriteAt(24, 1, Border(kBoxBottomLeft, kBoxTeeUp, kBoxBottomRight));
  for (int row = 4; row <= 23; ++row) {
    if (row == 10 || row == 17) continue;
    for (int column : {1, 27, 53, 79}) con.WriteAt(row, column, std::string(1, kBoxVertical));
  }
}

}  // namespace

Advertisements ReadAdvertisements(const std::string& fileName) {
  Advertisements ads;
  platform::TextReader file(platform::ReferenceFile(fileName));
  float n = 0;
  int count = 0;
  bool ended = false;
  while (!file.AtEnd()) {
    std::string line = file.ReadLine();
    // Tested before the plain "** " case, which would also match this line and take it for a
    // heading.
    if (line.rfind("** END", 0) == 0) {
      ads.checkTotal = platform::NumericValue(std::string_view(line).substr(6));
      ended = true;
      break;
    }
    if (line.rfind("** ", 0) == 0) {
      n = AdvertisementNumber(line);
      // Comparing with 9 first keeps a huge number out of the int cast. A heading of 12 raises
      // highest to 9, though its lines are not kept.
      if (n > static_cast<float>(ads.highest)) ads.highest = n >= 9 ? 9 : static_cast<int>(n);
      count = 0;
      continue;
    }
    if (InTable(n) && count < 6) {
      ads.lines[static_cast<std::size_t>(n) - 1][static_cast<std::size_t>(count)] = line;
      ++count;
      // The full length counts, even though the grid shows only the first 25 characters.
      ads.sum += static_cast<std::int64_t>(line.size());
    }
  }
  // The check total is only known from the END line; a file cut short shows nothing.
  const bool addsUp = static_cast<double>(ads.checkTotal) == static_cast<double>(ads.sum);
  if (!ended || (ads.checkTotal != kShowCheckSum && !addsUp)) ads.highest = 0;
  return ads;
}

void ShowAdvertisers(ui::Kit& kit, AdvertiserListing& listing) {
  auto& con = kit.console;
  if (!listing.loaded) {
    listing.ads = ReadAdvertisements(kAdvertiserFile);
    // Set whatever the outcome, so a rejected file is not read again.
    listing.loaded = true;
    if (listing.ads.checkTotal == kShowCheckSum) {
      con.Clear();
      con.WriteAt(12, 38, platform::NumberText(static_cast<float>(listing.ads.sum)));
      ui::WaitAnyKey(kit);
    }
  }
  const Advertisements& ads = listing.ads;
  if (ads.highest == 0) return;

  ui::Colours user = ui::SetColours(kit, ui::ColourMode::kRead);
  const bool plain = ui::PlainColours(user.fg, user.bg);
  ui::SetColours(kit, ui::ColourMode::kSet, platform::kBlack, plain ? platform::kWhite : platform::kLightYellow);
  con.Clear();
  ui::PrintCentred(kit, "TELO(tm) YELLOW PAGES LISTING OF ADVERTISERS", 1, 2, 78);
  DrawGrid(kit);
  for (int n = 1; n <= ads.highest; ++n) {
    // Boxes repeat every 7 rows and 26 columns, borders included: n = 5 gives row 11, column 28,
    // and its six lines end at row 16, just above the border on 17.
    const int row = 4 + 7 * ((n - 1) / 3);
    const int column = 2 + 26 * ((n - 1) % 3);
    const auto& lines = ads.lines[static_cast<std::size_t>(n - 1)];
    for (std::size_t j = 0; j < lines.size(); ++j)
      con.WriteAt(row + static_cast<int>(j), column, std::string_view(lines[j]).substr(0, kCellWidth));
  }
  ui::WaitAnyKey(kit);
  ui::SetColours(kit, ui::ColourMode::kSet, user.fg, user.bg);
}

}  // namespace utilities
