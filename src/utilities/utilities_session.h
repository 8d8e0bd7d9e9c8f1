#pragma once
// What the utilities keep for the whole run, owned by the shell and handed down: the help
// topic list, the kinds of billing listing and the advertisements, each read once.
#include "utilities/advertisers.h"
#include "utilities/billing_periods.h"
#include "utilities/help_topics.h"

namespace utilities {

struct UtilitiesSession {
  HelpTopics help;
  BillingKinds billing;
  AdvertiserListing advertisers;
};

}  // namespace utilities
