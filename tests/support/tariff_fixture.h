#pragma once
// A hand-made tariff file: three distance bands (up to 500, 1000 and 3000 miles), by day,
// evening and night, sharing the reach of a service named BASE.
namespace testing_support {

inline constexpr char kHandMadeTariff[] =
    "# my own carrier\n"
    "file = \"INTERRTS.BIN\"\n"
    "service = \"MY PLAN\"\n"
    "offered_to = \"every caller\"\n"
    "effective = \"261201\"\n"
    "first_period_seconds = 60\n"
    "additional_period_seconds = 60\n"
    "period_names = [\"DAY\", \"EVENING\", \"NIGHT\"]\n"
    "period_descriptions = [\"8 AM to 5 PM, Monday through Friday\", \"5 PM to 11 PM, Monday through Friday\", "
    "\"11 PM to 8 AM nightly; all weekend\"]\n"
    "note = \"My own carrier.\"\n"
    "reach = \"BASE\"\n"
    "row = [\"*\", 500, 20.00, 15.00, 12.00, 9.00, 8.00, 6.00]\n"
    "row = [\"*\", 1000, 30.00, 20.00, 18.00, 12.00, 10.00, 7.50]\n"
    "row = [\"*\", 3000, 40.00, 25.00, 24.00, 15.00, 12.00, 9.25]\n";

}  // namespace testing_support
