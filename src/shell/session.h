#pragma once
// What the shell keeps for the whole run and hands down by reference.
#include <string>
#include <vector>

#include "rates/dates.h"
#include "rates/rate_request.h"
#include "refdata/setup_values.h"

namespace shell {

// The values the setup dialog works with; they last for the whole run, so that a redone
// setup starts from them (the hand-typed location keeps the coordinates it had).
struct SetupWork {
  std::string name, area_code, prefix, line_number, city, state_name, state_abbreviation;
  std::string country, home_letter, modem_port;
  float latitude = 0, longitude = 0, time_zone = 0;
  int fg = 7, bg = 0, local_flag = 0;
};

struct Session {
  refdata::SetupValues setup{};
  SetupWork setup_work;
  rates::AbbreviationTable abbreviations;
  rates::RatesSession rates;  // sample lengths and display hooks, kept for the run
  int mask = 0;  // the AvailabilityMask

  std::vector<std::string> main_items;
  int main_count = 0;  // 0: not built yet
  int local_flag_at_build = 0;
  std::vector<std::string> utility_items;
  int utility_count = 0;

  refdata::FastSequence fast{};
  refdata::PlaybackMode playback = 0;
  bool probing = false;
  int last_error = 0;

  // Copies taken from the setup after RunSetup.
  std::string area_code, prefix, line_number, city, state_name;
  float latitude = 0, longitude = 0, time_zone = 0;
  std::string modem_port = "1";
  int fg = 7, bg = 0;
  int local_flag = 0;
  std::string state_abbreviation, user_name, country, home_letter;
};

}  // namespace shell
