#include "refdata/prefix_towns.h"

#include <algorithm>
#include <charconv>

#include "platform/data_folder.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"
#include "refdata/fields.h"

namespace refdata {
namespace {

// A whole number of at most nine digits, blanks around it allowed; nothing for any other
// text.
std::optional<std::uint32_t> WholeNumber(const std::string& field) {
  const std::string text = platform::TrimBlanks(field);
  if (text.empty() || text.size() > 9 || !platform::AllDigits(text)) return std::nullopt;
  std::uint32_t n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

bool ThreeDigitCode(std::uint32_t n) { return n >= 200 && n <= 999; }

}  // namespace

PrefixTownTable::PrefixTownTable(const std::string& file) {
  try {
    platform::TextReader lines(platform::ReferenceFile(file));
    std::int64_t line = 0;
    while (!lines.AtEnd()) {
      const std::string text = lines.ReadLine();
      ++line;
      const std::vector<std::string> fields = SplitFields(text);
      std::optional<std::uint32_t> area, prefix, record;
      if (fields.size() == 3) {
        area = WholeNumber(fields[0]);
        prefix = WholeNumber(fields[1]);
        record = WholeNumber(fields[2]);
      }
      const bool rising = area && prefix && (keys_.empty() || *area * 1000 + *prefix > keys_.back());
      if (!area || !prefix || !record || !ThreeDigitCode(*area) || !ThreeDigitCode(*prefix) || *record == 0 ||
          !rising) {
        read_ = platform::Problem{0,
                                  file + " line " + std::to_string(line) +
                                      ": not an area code, prefix and city record after " +
                                      (keys_.empty() ? "the start" : "the line before"),
                                  line};
        break;
      }
      keys_.push_back(*area * 1000 + *prefix);
      records_.push_back(*record);
    }
  } catch (const platform::RuntimeFailure& failure) {
    // A file that is not there lists nothing without a word.
    if (failure.code() != platform::FailureCode::kFileNotFound) read_ = platform::Problem{0, failure.what()};
  }
  if (!read_) {
    keys_.clear();
    records_.clear();
  }
}

std::optional<std::int64_t> PrefixTownTable::Town(int areaCode, int prefix) const {
  if (areaCode < 200 || areaCode > 999 || prefix < 200 || prefix > 999) return std::nullopt;
  const std::uint32_t key = static_cast<std::uint32_t>(areaCode * 1000 + prefix);
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (at == keys_.end() || *at != key) return std::nullopt;
  return records_[static_cast<std::size_t>(at - keys_.begin())];
}

}  // namespace refdata
