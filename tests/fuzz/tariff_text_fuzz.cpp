// The tariff file reader on any bytes: errors, or a service that, written out and read
// back, is the same service, and that put into a rate file reads back from it with the
// same rows.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "rates/rate_file_service.h"
#include "rates/tariff_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::Result<rates::TariffService> read = rates::ReadTariffText(fuzzing::AsText(data, size));
  if (!read) return 0;
  const rates::TariffService& s = *read;
  FUZZ_CHECK(!s.rows.empty() && !s.name.empty());
  const platform::Result<rates::TariffService> again = rates::ReadTariffText(rates::WriteTariffText(s));
  FUZZ_CHECK(again);
  FUZZ_CHECK(again->rows == s.rows && again->name == s.name && again->note == s.note);
  FUZZ_CHECK(again->periodNames == s.periodNames && again->periodDescriptions == s.periodDescriptions);

  const std::string base = std::string(" 1") + std::string(48, ' ') + "BASE,*" + std::string(34, ' ') + " 3   " +
                           " 3   " + "890701, 1, 60, 60,LDR" + std::string(29, ' ') + std::string(50, ' ') +
                           "*, 100, 1, 1, 1, 1, 1, 1" + std::string(26, ' ');
  rates::TariffService placed = s;
  placed.reachField = 1;
  placed.periodKey = rates::PeriodKeyFor("** END\n", s).key;
  const platform::Result<std::string> change = rates::PlaceService(base, placed);
  if (!change) return 0;
  FUZZ_CHECK(change->size() % 50 == 0);
  const std::optional<rates::TariffService> back = rates::ReadRateService(*change, s.name);
  FUZZ_CHECK(back && back->rows == s.rows && back->note == s.note && back->everyCaller == s.everyCaller);
  FUZZ_CHECK(rates::ReadRateService(*change, "BASE").has_value() || s.name == "BASE");
  return 0;
}
