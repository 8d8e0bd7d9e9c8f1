#pragma once
// The advertisements of local businesses from YELLOWPG.DAT, up to nine of six lines
// each, shown in a three-by-three grid.
//
// YELLOWPG.DAT: "** n" starts advertisement n; the lines after it are its lines; the
// line "** END" followed by a number ends the file and carries the check total, the sum
// of the lengths of all the lines kept (the first six of each advertisement numbered 1 to
// 9). A file whose check total does not match shows nothing for the rest of the run.
#include <array>
#include <cstdint>
#include <string>

#include "ui/kit.h"

namespace utilities {

inline constexpr const char* kAdvertiserFile = "YELLOWPG.DAT";
// The check total with which a file being prepared shows its computed sum first.
inline constexpr float kShowCheckSum = -1;

struct Advertisements {
  std::array<std::array<std::string, 6>, 9> lines;  // advertisement n at n - 1
  // The highest number of a "** " line, never above 9 (the END line counts as 0); 0
  // when nothing is to be shown.
  int highest = 0;
  std::int64_t sum = 0;  // lengths of the lines kept
  float checkTotal = 0;  // as the file gives it
};

// Reads a file of advertisements. A check total that does not match (or no END line)
// leaves highest at 0.
Advertisements ReadAdvertisements(const std::string& fileName);

// Read at the first call in a run and kept.
struct AdvertiserListing {
  bool loaded = false;
  Advertisements ads;
};

void ShowAdvertisers(ui::Kit& kit, AdvertiserListing& listing);

}  // namespace utilities
