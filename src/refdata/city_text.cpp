/*
 * Splits a city text into its leading digits and the name in parentheses.
 */
#include "refdata/city_text.h"

#include <cctype>

#include "platform/text.h"

namespace refdata {

std::string LeadingCityCode(std::string_view city) {
  const std::string name = platform::TrimBlanks(std::string(city));
  std::size_t n = 0;
  while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
  return name.substr(0, n);
}

std::string NameAfterCityCode(std::string_view city) {
  // Without a closing parenthesis the rest of the text is the name: "20 (LONDON" gives "LONDON".
  const std::size_t open = city.find('(');
  if (open == std::string_view::npos) return std::string(city);
  const std::size_t close = city.find(')', open);
  return std::string(city.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

}  // namespace refdata
