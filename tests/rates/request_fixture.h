#pragma once
// Rate requests and period texts shared by the tests of the rates and of the screens that
// show them.
#include "rates/rate_request.h"

namespace display_testing {

// 8 and 2 cents a minute by day, 30 % and 60 % less in the evening and at night.
inline rates::RateRequest LocalRequest() {
  rates::RateRequest r;
  r.fromLine = "Calling from:  232 (SAN DIEGO)";
  r.toLine = "Calling to:    440 (EL CAJON)";
  r.carrierName = "PACIFIC BELL OF SAN DIEGO";
  r.periods = {{{"Day", "Mon-Fri 8am-5pm", 8, 2},
                {"Evening", "Mon-Fri 5pm-11pm", 5.6f, 1.4f},
                {"Night", "All other times", 3.2f, 0.8f}}};
  r.effectiveDate = "January 1, 1990";
  return r;
}

// The three periods of a long-distance schedule, as the delivered HOUR.DAT words them,
// with the first and additional rates of each (cents per minute).
inline rates::RatePeriods LongDistancePeriods(float dayFirst = 0, float dayAdditional = 0, float eveningFirst = 0,
                                              float eveningAdditional = 0, float nightFirst = 0,
                                              float nightAdditional = 0) {
  return {{{"DAY", "8 AM to 5 PM, Monday through Friday", dayFirst, dayAdditional},
           {"EVENING", "5 PM to 11 PM, Sunday through Friday", eveningFirst, eveningAdditional},
           {"NIGHT/WEEKEND", "11 PM to 8 AM nightly; Saturday; Sunday until 5 PM", nightFirst, nightAdditional}}};
}

}  // namespace display_testing
