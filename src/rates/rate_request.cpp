/*
 * Cuts a to-line to the width that every rate display shares.
 */
#include "rates/rate_request.h"

#include "platform/text.h"

namespace rates {

std::string ToLineOfRequest(const std::string& line) { return platform::Shortened(line, 76); }

}  // namespace rates
