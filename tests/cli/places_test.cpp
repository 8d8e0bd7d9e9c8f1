/*
 * Checks how a dialled number and an optional city name become a priced place, and that a place
 * once found is kept. The fixture writes a small set of reference files, then loads the caller
 * that each lookup is given. One test compares the full list of places with the single first one;
 * the other deletes the files between lookups, so a repeated answer can only come from memory.
 */
#include "cli/places.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "cli/command_line.h"
#include "cli/command_line_fixture.h"
#include "support/reference_records.h"

namespace {

// Denver is reached by the one service, Aspen (the first city of 303) by none.
class PlacesTest : public CommandLineTest {
 protected:
  cli::Caller caller;
  PlacesTest() {
    dir.Write("ABBREV.DAT", "2\nCA,CALIFORNIA\nCO,COLORADO\n");
    dir.Write("HOUR.DAT", "** DAY,NIGHT\nLDR,\"8 AM to 5 PM, Monday through Friday\",other times\n** END\n");
    // Aspen stands first with "-" where the Denver records have "D", the letter the one rate row
    // below is for. A lookup that just took the first record would therefore give the wrong city.
    dir.Write("AREACODE.BIN", testing_support::AreaFile({
                                  {"303", "D", "-", "ASPEN", "CO", "10682", " 3919", " -7"},
                                  {"303", "D", "D", "DENVER", "CO", "10499", " 3974", " -7"},
                                  {"303", "D", "D", "DENVER WEST", "CO", "10510", " 3975", " -7"},
                              }));
    dir.Write("INTERRTS.BIN", testing_support::RateFile({{"PLAIN,*", "890701, 1, 60, 60,LDR", "",
                                                          {"D, 0, 1200, 1000, 600, 500, 0, 0"}}}));
    platform::Result<cli::Caller> loaded = cli::LoadCaller();
    // A failed EXPECT does not stop the constructor, so the result is tested again before it is
    // dereferenced.
    EXPECT_TRUE(loaded);
    if (loaded) caller = std::move(*loaded);
  }
};

TEST_F(PlacesTest, TheFirstPlaceIsTheFirstThatAServiceReaches) {
  const platform::Result<std::vector<cli::Place>> every = cli::FindPlaces("303", quotes::CallKind::kResidential, "", caller);
  ASSERT_TRUE(every);
  ASSERT_EQ(every->size(), 2u);
  EXPECT_EQ((*every)[0].toLine, "Calling to   303, DENVER, COLORADO");
  const platform::Result<const cli::Place*> first =
      cli::FindFirstPlace("303-555-1234", quotes::CallKind::kResidential, "", caller);
  ASSERT_TRUE(first);
  ASSERT_NE(*first, nullptr);
  EXPECT_EQ((*first)->toLine, (*every)[0].toLine);
  // "DENVER W" is longer than "DENVER", so the earlier Denver record cannot match it.
  const platform::Result<const cli::Place*> west =
      cli::FindFirstPlace("303", quotes::CallKind::kResidential, "DENVER W", caller);
  ASSERT_TRUE(west);
  EXPECT_EQ((*west)->toLine, "Calling to   303, DENVER WEST, COLORADO");
  const platform::Result<const cli::Place*> aspen =
      cli::FindFirstPlace("303", quotes::CallKind::kResidential, "ASPEN", caller);
  // A city that is listed but unreached is refused as not priced; Denver is not given in its
  // place.
  ASSERT_FALSE(aspen);
  EXPECT_EQ(aspen.Problem().status, cli::kQueryNotPriced);
}

// A place once read stays priced for the run: asking again reads no file (here they are
// gone), and gives the very place kept the first time, however many were asked between.
TEST_F(PlacesTest, APlaceIsReadOnceAndKeptForTheRun) {
  const platform::Result<const cli::Place*> found =
      cli::FindFirstPlace("303", quotes::CallKind::kResidential, "DENVER", caller);
  ASSERT_TRUE(found);
  const cli::Place* denver = *found;
  // Each deletion must succeed, or a second read of the files could pass unnoticed.
  for (const char* file : {"AREACODE.BIN", "INTERRTS.BIN", "HOUR.DAT", "ABBREV.DAT"}) ASSERT_EQ(unlink(file), 0);
  // Number and city are both written differently from the first lookup, yet must lead to the same
  // place.
  const platform::Result<const cli::Place*> kept =
      cli::FindFirstPlace("(303) 555-0000", quotes::CallKind::kResidential, "DEN", caller);
  ASSERT_TRUE(kept);
  const cli::Place* again = *kept;
  EXPECT_EQ(again, denver);
  ASSERT_TRUE(again->tariffs.at(0).tariff.has_value());
  // The rate row's 1200 is read as 12 cents for the first minute.
  EXPECT_FLOAT_EQ(again->tariffs[0].tariff->periods[0].first, 12);
  // A new area code needs the files again.
  const platform::Result<const cli::Place*> other = cli::FindFirstPlace("720", quotes::CallKind::kResidential, "", caller);
  ASSERT_FALSE(other);
  EXPECT_EQ(other.Problem().status, cli::kQueryUnknownPlace);  // no AREACODE.BIN to hold it
}

}  // namespace
