#include "quotes/service_comparison.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "pricing/front_end_fixture.h"
#include "pricing/international.h"
#include "pricing/long_distance.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"
#include "refdata/san_diego.h"

namespace {

using platform::kEnter;
using platform::kEsc;
using platform::kF9;
using testing_support::AreaCity;
using testing_support::CountryCity;
using testing_support::RateService;

// Service columns: 1 BY DAY, 2 BY NIGHT, 3 FAR AWAY (not to these cities), 4 CLUB.
const std::vector<AreaCity> kCities = {
    {"212", "B", "DN-C", "NEW YORK", "NY", " 7401", " 4071", " -5"},
    {"213", "C", "DN-C", "LOS ANGELES", "CA", "11824", " 3405", " -8"},
    {"619", "H", "DN-C", "SAN DIEGO", "CA", "11716", " 3272", " -8"},
};

// Cents a minute by day, evening, night: BY DAY 10, 30, 30; BY NIGHT 20, 5, 4 (30/6 s);
// CLUB 1 throughout, for callers on a local exchange only.
const std::vector<RateService> kInter = {
    {"BY DAY,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 1000, 1000, 3000, 3000, 3000, 3000"}},
    {"BY NIGHT,*", "890701, 2, 30, 6,LDR", "", {"N, 0, 2000, 2000, 500, 500, 400, 400"}},
    {"FAR AWAY,*", "890701, 3, 60, 60,LDR", "", {"F, 0, 100, 100, 100, 100, 100, 100"}},
    {"CLUB,L", "890701, 4, 60, 60,LDR", "", {"C, 0, 100, 100, 100, 100, 100, 100"}},
};
// Within California BY DAY costs 5 cents and BY NIGHT has no rows.
const std::vector<RateService> kCalifornia = {
    {"BY DAY,*", "890701, 1, 60, 60,LDR", "", {"D, 0, 500, 500, 500, 500, 500, 500"}},
    {"BY NIGHT,*", "890701, 2, 30, 6,LDR", "", {}},
    {"FAR AWAY,*", "890701, 3, 60, 60,LDR", "", {}},
    {"CLUB,L", "890701, 4, 60, 60,LDR", "", {}},
};

// The quotes keep a description with commas in one field. Rate headers name their schedule by the
// key LDR; the country record carries the key 2, which leads to PEAK and OFF-PEAK.
const char kHours[] =
    "** DAY,EVENING,NIGHT\n"
    "LDR,\"8 AM to 5 PM, Monday through Friday\",\"5 PM to 11 PM, Sunday through Friday\",other times\n"
    "** PEAK,OFF-PEAK\n"
    "2,\"7 AM to 7 PM, Monday through Friday\",other times\n"
    "** END\n";
// The first line is the number of entries that follow, so adding a state means raising it too.
const char kAbbreviations[] = "2\nCA,CALIFORNIA\nNY,NEW YORK\n";

// Seconds after midnight, 36000 and 72000. On a Monday the first falls in DAY and PEAK, the second
// in EVENING and OFF-PEAK.
constexpr double kTenAm = 10 * 3600, kEightPm = 20 * 3600;

class Comparison : public pricing_testing::FrontEndTest {
 protected:
  refdata::AbbreviationTable abbreviations;
  const quotes::LongDistanceKind& kind = quotes::KindOf(quotes::CallKind::kResidential);

  Comparison() {
    setup.areaCode = refdata::AreaCode(619);
    setup.latitude = refdata::kSanDiego.latitude;
    setup.longitude = refdata::kSanDiego.longitude;
    setup.stateAbbreviation = "CA";
    setup.homeLetter = "H";
    setup.localExchange = false;
    dir.Write("AREACODE.BIN", testing_support::AreaFile(kCities));
    dir.Write("INTERRTS.BIN", testing_support::RateFile(kInter));
    dir.Write("CARTS.BIN", testing_support::RateFile(kCalifornia));
    dir.Write("HOUR.DAT", kHours);
    dir.Write("ABBREV.DAT", kAbbreviations);
  }
  // The services for city record `record`, compared for 10 minutes on a Monday.
  std::vector<rates::ComparisonRow> Compare(std::int64_t record, double second) {
    const refdata::AreaRecord city = *refdata::ReadAreaRecord(record);
    rates::ComparisonQuery q;
    q.minutes = 10;
    q.start = {1, second};
    return rates::CompareServices(
        quotes::CityTariffs(kind, setup, city, refdata::ExpandAbbreviation(abbreviations, city.state)), q);
  }
  static std::vector<std::string> Names(const std::vector<rates::ComparisonRow>& rows, bool available) {
    std::vector<std::string> names;
    for (const rates::ComparisonRow& r : rows)
      if (r.available == available) names.push_back(r.name);
    return names;
  }
};

using List = std::vector<std::string>;

// The request carries the to-line cut to the display's row where it is made, for the
// screen, its printout and F9 alike.
TEST(ApplyEnds, TheRequestCarriesTheToLineInSeventySixCharacters) {
  const std::string shortLine = "Calling to   212, NEW YORK, NEW YORK";
  const std::string longLine = "Calling to   011 + 61(AUSTRALIA) + 8 (ADELAIDE, PERTH AND THE WEST) + Local Number";
  for (const std::string& line : {shortLine, longLine}) {
    rates::RateRequest request;
    quotes::ApplyEnds(request, quotes::CallEnds{"Calling from SAN DIEGO, CALIFORNIA", line, 3, ""});
    EXPECT_EQ(request.toLine, line.size() > 76 ? line.substr(0, 73) + "..." : line);
    EXPECT_EQ(request.fromLine, "Calling from SAN DIEGO, CALIFORNIA");
  }
}

TEST_F(Comparison, EveryOfferedServiceForTheCityCheapestFirstInThePeriodNow) {
  std::vector<rates::ComparisonRow> day = Compare(1, kTenAm);
  EXPECT_EQ(Names(day, true), (List{"BY DAY", "BY NIGHT"}));
  EXPECT_EQ(Names(day, false), (List{"FAR AWAY"}));  // its column has no row for the city
  ASSERT_EQ(day.size(), 3u);                          // CLUB is not offered to this caller
  EXPECT_NEAR(day[0].cost, 1.00f, 1e-5);
  EXPECT_NEAR(day[1].cost, 2.00f, 1e-5);  // 30 s at 20 cents, then 95 steps of 6 s
  ASSERT_EQ(day[0].periods.size(), 3u);
  EXPECT_EQ(day[0].periods[1].name, "EVENING");
  EXPECT_NEAR(day[0].periods[1].first, 0.30f, 1e-6);

  std::vector<rates::ComparisonRow> evening = Compare(1, kEightPm);
  EXPECT_EQ(Names(evening, true), (List{"BY NIGHT", "BY DAY"}));
  EXPECT_EQ(evening.back().name, "FAR AWAY");

  setup.localExchange = true;
  EXPECT_EQ(Names(Compare(1, kTenAm), true), (List{"CLUB", "BY DAY", "BY NIGHT"}));
}

TEST_F(Comparison, WithinTheStateFromItsOwnFileAndNothingInsideTheCallersLata) {
  std::vector<rates::ComparisonRow> losAngeles = Compare(2, kTenAm);
  EXPECT_EQ(Names(losAngeles, true), (List{"BY DAY"}));
  // Ten minutes at the in-state 5 cents; the interstate file would have given 1.00.
  EXPECT_NEAR(losAngeles[0].cost, 0.50f, 1e-5);
  EXPECT_EQ(Names(losAngeles, false), (List{"BY NIGHT", "FAR AWAY"}));
  // San Diego has keys in the same columns as the other cities, yet no service may price it
  // because it lies in the caller's own LATA.
  EXPECT_EQ(Names(Compare(3, kTenAm), true), List{});
}

// International services: OCEAN, GULL (cheaper by peak) and NONE, whose first rate is 0.
void WriteInternational(const testing_support::TempDir& dir) {
  // The second number of a header picks the position in the country's keys ABC: OCEAN looks for
  // row A, GULL for B, NONE for C.
  dir.Write("INTLRTS.BIN", testing_support::RateFile({
                               {"OCEAN,*", "890401, 1, 60, 60", "DIAL: 011", {"A, 0, 10000, 8000, 7000, 5000, 0, 0"}},
                               {"GULL,*", "890401, 2, 60, 60", "", {"B, 0, 9000, 7000, 9000, 9000, 0, 0"}},
                               {"NONE,*", "890401, 3, 60, 60", "", {"C, 0, 0, 0, 0, 0, 0, 0"}},
                           }));
  dir.Write("INTLCODE.BIN", testing_support::CountryFile("1", {{"44", "ABC", "LONDON", "5", "2", "UNITED KINGDOM"}}));
}

TEST_F(Comparison, CountriesWithTheCountrysPeriods) {
  WriteInternational(dir);
  const refdata::CountryRecord uk{"44", {"A", "B", "C"}, "LONDON", "5", "2", "UNITED KINGDOM"};
  std::vector<rates::ServiceTariff> tariffs = quotes::CountryTariffs(setup, uk);
  ASSERT_EQ(tariffs.size(), 3u);
  ASSERT_TRUE(tariffs[0].tariff);
  EXPECT_EQ(tariffs[0].tariff->periods[0].name, "PEAK");
  // The schedule has two periods, so the third slot stays blank.
  EXPECT_EQ(tariffs[0].tariff->periods[2].name, "");
  EXPECT_FALSE(tariffs[2].tariff);  // a first rate of 0 is no rate
  rates::ComparisonQuery q;
  q.start = {1, kTenAm};
  EXPECT_EQ(Names(rates::CompareServices(tariffs, q), true), (List{"GULL", "OCEAN"}));
  // OFF-PEAK puts OCEAN at 70 and 50 cents against 90 and 90 for GULL. Both rates are lower, so
  // the order does not hang on the default call length.
  q.start = {1, kEightPm};
  EXPECT_EQ(Names(rates::CompareServices(tariffs, q), true), (List{"OCEAN", "GULL"}));
}

TEST_F(Comparison, F9OnTheLongDistanceDisplayShowsTheServicesForItsCity) {
  // The test clock stands at 10:30 on a Tuesday: by day, BY DAY is cheapest.
  backend.Type("B212" + kEnter + kF9);
  EXPECT_THROW(pricing::RunLongDistancePricing(kit, quotes::CallKind::kResidential, setup, answers, lists, abbreviations, session),
               platform::ScriptExhausted);
  // No ZONES.DAT here: the clock there is the record file's three hours ahead.
  EXPECT_EQ(Line(3), "  Calling to   212, NEW YORK, NEW YORK                                 1:30 pm");
  EXPECT_EQ(Line(8).substr(0, 8), "  BY DAY");
  EXPECT_EQ(Line(11).substr(0, 10), "> BY NIGHT");
  EXPECT_EQ(Line(14).substr(0, 10), "  FAR AWAY");
  EXPECT_NE(Line(14).find("not available"), std::string::npos);
}

TEST_F(Comparison, F9OnTheInternationalDisplayShowsTheServicesForItsCountry) {
  WriteInternational(dir);
  backend.Type("A44" + kEnter + kF9);  // 10:30 on a Tuesday: the peak
  EXPECT_THROW(pricing::RunInternationalPricing(kit, setup, answers, lists, session), platform::ScriptExhausted);
  EXPECT_EQ(Line(3), "  Calling to   011 + 44(UNITED KINGDOM) + LONDON + Local Number        6:30 pm");
  // At the peak GULL, at 90 and 70 cents, goes above the chosen OCEAN, at 100 and 80. Two periods
  // make the services start two lines apart.
  EXPECT_EQ(Line(8).substr(0, 6), "  GULL");
  EXPECT_EQ(Line(10).substr(0, 7), "> OCEAN");
  EXPECT_NE(Line(12).find("NONE                       not available"), std::string::npos);
}

}  // namespace
