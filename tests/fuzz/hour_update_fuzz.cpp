// The HOUR.DAT update of a tariff import on any HOUR.DAT and any period texts the import
// takes: the key it gives has the tariff's texts where pricing reads that key in the file
// as it is written, and the same tariff taken in again finds the key and adds nothing.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/failure.h"
#include "rates/periods.h"
#include "rates/rate_file_service.h"
#include "rates/tariff_text.h"

namespace {

const char kBase[] =
    "file = \"INTERRTS.BIN\"\nservice = \"MINE\"\noffered_to = \"every caller\"\neffective = \"261201\"\n"
    "first_period_seconds = 60\nadditional_period_seconds = 60\nnote = \"n\"\nreach = \"BASE\"\n"
    "row = [\"*\", 100, 1, 1, 1, 1, 1, 1]\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  // The two period lines of a tariff file, then HOUR.DAT.
  const std::string names(in.Take(in.Byte() % 64));
  const std::string descriptions(in.Take(in.Byte() % 128));
  const std::string hours(in.Rest());
  const platform::Result<rates::TariffService> read = rates::ReadTariffText(std::string(kBase) + "period_names = " + names +
                                                       "\nperiod_descriptions = " + descriptions + "\n");
  if (!read) return 0;
  const rates::TariffService& s = *read;
  const rates::PeriodKeyChange change = rates::PeriodKeyFor(hours, s);
  FUZZ_CHECK(!change.key.empty());
  const std::string written = change.bytes ? *change.bytes : hours;
  fuzzing::WriteFile("HOUR.DAT", written);
  try {
    const rates::PeriodLines priced = rates::FindPeriodText(change.key, "HOUR.DAT");
    FUZZ_CHECK(priced.names && priced.descriptions);
    FUZZ_CHECK(*priced.names == s.periodNames && *priced.descriptions == s.periodDescriptions);
  } catch (const platform::RuntimeFailure&) {
    FUZZ_CHECK(false);  // the file was just written
  }
  const rates::PeriodKeyChange again = rates::PeriodKeyFor(written, s);
  FUZZ_CHECK(again.key == change.key && !again.bytes);
  return 0;
}
