// The tariff file reader on any bytes: errors, or a service that, written out and read
// back, is the same service, and that put into a rate file reads back from it with the
// same rows.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "rates/rate_file_service.h"
#include "rates/tariff_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const rates::TariffRead read = rates::ReadTariffText(fuzzing::AsText(data, size));
  if (!read.errors.empty()) return 0;
  const rates::TariffService& s = read.service;
  FUZZ_CHECK(!s.rows.empty() && !s.name.empty());
  const rates::TariffRead again = rates::ReadTariffText(rates::WriteTariffText(s));
  FUZZ_CHECK(again.errors.empty());
  FUZZ_CHECK(again.service.rows == s.rows && again.service.name == s.name && again.service.note == s.note);
  FUZZ_CHECK(again.service.periodNames == s.periodNames && again.service.periodDescriptions == s.periodDescriptions);

  const std::string base = std::string(" 1") + std::string(48, ' ') + "BASE,*" + std::string(34, ' ') + " 3   " +
                           " 3   " + "890701, 1, 60, 60,LDR" + std::string(29, ' ') + std::string(50, ' ') +
                           "*, 100, 1, 1, 1, 1, 1, 1" + std::string(26, ' ');
  rates::TariffService placed = s;
  placed.reachField = 1;
  placed.periodKey = rates::PeriodKeyFor("** END\n", s).key;
  const rates::RateFileChange change = rates::PlaceService(base, placed);
  if (change.error) return 0;
  FUZZ_CHECK(change.bytes.size() % 50 == 0);
  const std::optional<rates::TariffService> back = rates::ReadRateService(change.bytes, s.name);
  FUZZ_CHECK(back && back->rows == s.rows && back->note == s.note && back->everyCaller == s.everyCaller);
  FUZZ_CHECK(rates::ReadRateService(change.bytes, "BASE").has_value() || s.name == "BASE");
  return 0;
}
