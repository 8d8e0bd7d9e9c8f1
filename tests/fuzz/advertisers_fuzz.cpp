// YELLOWPG.DAT on any bytes: the table keeps at most six lines of each of the nine
// advertisements, shows them only when the check total matches (or is the reserved -1),
// and the listing ends with the user's colours back.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/failure.h"
#include "utilities/advertisers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  const std::string_view file = fuzzing::AsText(data, size);
  fuzzing::WriteFile("YELLOWPG.DAT", file);

  utilities::Advertisements ads;
  try {
    ads = utilities::ReadAdvertisements("YELLOWPG.DAT");
  } catch (const platform::RuntimeFailure&) {
    return 0;
  }
  FUZZ_CHECK(ads.highest >= 0 && ads.highest <= 9);
  FUZZ_CHECK(ads.sum >= 0 && static_cast<std::size_t>(ads.sum) <= file.size());
  if (ads.highest > 0)
    FUZZ_CHECK(ads.checkTotal == utilities::kShowCheckSum || static_cast<double>(ads.checkTotal) == static_cast<double>(ads.sum));
  std::int64_t kept = 0;
  for (const auto& ad : ads.lines)
    for (const std::string& line : ad) kept += static_cast<std::int64_t>(line.size());
  // A number met twice starts its lines again over the earlier ones, which stay counted.
  FUZZ_CHECK(kept <= ads.sum);

  fuzzing::TestConsole t("xx");
  t.console.SetColours(15, 1);
  utilities::AdvertiserListing listing;
  utilities::ShowAdvertisers(t.kit, listing);
  FUZZ_CHECK(t.console.screen().Fg() == 15 && t.console.screen().Bg() == 1);
  return 0;
}
