// The service index and headers of any rate file, and the international front end played
// back over it: the services offered are index records of the file, a header that is given
// has a column and billing periods the display and the place records can use, and a played
// back lookup ends after one pass whatever the files hold.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quotes/call_routes.h"
#include "pricing/international.h"
#include "rates/rate_schedule.h"
#include "refdata/countries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EnterScratchFolder();
  fuzzing::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const std::uint8_t choice = in.Byte();
  const std::uint8_t record = in.Byte();
  // The country file is the one of a small fixed country, the rate file the input.
  const std::string_view file = in.Rest();
  fuzzing::WriteFile(quotes::kInternationalRates, file);
  auto pad = [](std::string text, std::size_t width) { return text.append(width - text.size(), ' '); };
  fuzzing::WriteFile(refdata::kCountryFile, pad("1", 81) + pad(" 44", 4) + "AAAAAAAAAAA" + pad("", 10) +
                                                pad("20 (LONDON)", 30) + pad("5", 5) + "2" + pad("UNITED KINGDOM", 20));
  fuzzing::WriteFile("HOUR.DAT", "** A,B,C\n2,x,y,z\n** END\n");
  const std::int64_t records = static_cast<std::int64_t>(file.size()) / rates::kRateRecordLength;

  const int count = quotes::ServiceCount(quotes::kInternationalRates);
  FUZZ_CHECK(count >= 0 && count <= records);
  const quotes::ServiceList list = quotes::OfferedServices(quotes::kInternationalRates, count, mode & 1);
  FUZZ_CHECK(list.names.size() == list.records.size());
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    FUZZ_CHECK(list.records[i] >= 2 && list.records[i] <= records);
    const auto header = quotes::InternationalHeader(list.records[i], list.names[i]);
    if (!header) continue;
    FUZZ_CHECK(header->column >= 1 && header->column <= 11);
    FUZZ_CHECK(header->firstSeconds >= 0 && header->additionalSeconds > 0);
  }

  // Played back: the recorded service and record, whatever they are, give one pass.
  display::AnswerSource answers;
  answers.StartPlayback(
      {3.0f, {static_cast<float>(choice % 8), static_cast<float>(record % 4), std::nullopt, std::nullopt}});
  quotes::ServiceLists lists;
  display::RatesSession session;
  refdata::SetupValues setup;
  setup.localExchange = (mode & 1) != 0;
  fuzzing::TestConsole t(std::string(8, '\x1b'));
  try {
    pricing::RunInternationalPricing(t.kit, setup, answers, lists, session);
  } catch (const platform::ScriptExhausted&) {
    FUZZ_CHECK(!"a played back lookup waits for more than its messages and its display");
  }
  return 0;
}
