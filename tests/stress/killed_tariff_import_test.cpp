// SIGKILL at any moment of taking a tariff in leaves HOUR.DAT and the rate file each as
// they were or as the import writes them, never a part of one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/tariff_options.h"
#include "platform/files.h"
#include "support/kill_loop.h"
#include "support/kit_fixture.h"

namespace {

const char kHours[] = "** DAY,NIGHT\nLDR,days,nights\n** END\n";

// The pieces come to 100, 100 and 50 bytes, 250 in all. The LDR in the second is the key that
// kHours lists, so the two files agree at the start.
std::string Rates() {
  std::string bytes = " 1" + std::string(48, ' ') + "BASE,*" + std::string(34, ' ') + " 3   " + " 3   ";
  bytes += "890701, 1, 60, 60,LDR" + std::string(29, ' ') + std::string(50, ' ');
  bytes += "*, 100, 1, 1, 1, 1, 1, 1" + std::string(26, ' ');
  return bytes;
}

TEST(KilledWrites, TakingATariffIn) {
  testing_support::TempDir dir;
  std::string tariff =
      "file = \"INTERRTS.BIN\"\nservice = \"MINE\"\noffered_to = \"every caller\"\neffective = \"261201\"\n"
      "first_period_seconds = 60\nadditional_period_seconds = 6\nperiod_names = [\"PEAK\", \"OFF\", \"\"]\n"
      "period_descriptions = [\"8 AM to 6 PM\", \"other times\", \"\"]\nnote = \"mine\"\nreach = \"BASE\"\n";
  for (int k = 1; k <= 2000; ++k)
    tariff += "row = [\"*\", " + std::to_string(k) + ", 10.00, 5.00, 2.50, 1.25, 0, 0]\n";
  platform::ReplaceFile("my.tariff", tariff);
  const std::string rates = Rates();
  platform::ReplaceFile("INTERRTS.BIN", rates);
  platform::ReplaceFile("HOUR.DAT", kHours);
  std::ostringstream out, err;
  // One import run to its end gives the bytes the check compares with. The two ASSERT_NE lines
  // guard it: if the import changed nothing, old and new would be the same and the pairing rule in
  // the check could not be tested.
  ASSERT_EQ(cli::ImportTariff("my.tariff", out, err), 0) << err.str();
  const std::string newRates = platform::ReadWholeFile("INTERRTS.BIN");
  const std::string newHours = platform::ReadWholeFile("HOUR.DAT");
  ASSERT_NE(newRates, rates);
  ASSERT_NE(newHours, kHours);

  testing_support::KilledWriter import{
      [&](int) {
        // The rates go back before the hours. A kill between the two then leaves old rates with
        // new hours, which the check allows; the other order would leave new rates with old hours
        // and raise a false fault.
        platform::ReplaceFile("INTERRTS.BIN", rates);
        platform::ReplaceFile("HOUR.DAT", kHours);
        // Clears what killed runs left beside both files. The loop itself counts the leftovers of
        // INTERRTS.BIN alone.
        for (const std::string& name : {std::string("INTERRTS.BIN"), std::string("HOUR.DAT")})
          for (const std::string& left : platform::ReplacementLeftovers(name)) platform::DeleteFile(left);
        std::ostringstream o, e;
        cli::ImportTariff("my.tariff", o, e);
      },
      [&]() -> std::string {
        const std::string r = platform::ReadWholeFile("INTERRTS.BIN");
        const std::string h = platform::ReadWholeFile("HOUR.DAT");
        if (r != rates && r != newRates) return "INTERRTS.BIN of " + std::to_string(r.size()) + " bytes never written";
        if (h != kHours && h != newHours) return "HOUR.DAT of " + std::to_string(h.size()) + " bytes never written";
        // Both files are whole by now, so this looks at the pair: new rates need the new hours,
        // while old rates with new hours pass.
        if (r == newRates && h != newHours) return "the rates name a period key that HOUR.DAT does not hold";
        return "";
      },
      "INTERRTS.BIN"};
  const auto figures = testing_support::RunKillLoop(import, testing_support::Kills(40), 0.05);
  EXPECT_EQ(figures.fault, "");
  EXPECT_EQ(figures.kills, testing_support::Kills(40));
  std::printf("%d kills, %d inside a write\n", figures.kills, figures.midWrite);
}

}  // namespace
