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

// The three numbers of a line that is nothing but digits and two commas (201,200,161), as
// nearly every line of the file is, read without cutting it into strings; false for any
// other line, which is then read field by field.
bool PlainNumbers(std::string_view line, std::optional<std::uint32_t> (&numbers)[3]) {
  std::size_t field = 0, digits = 0;
  std::uint32_t value = 0;
  for (const char c : line) {
    if (c == ',') {
      if (digits == 0 || field == 2) return false;
      numbers[field++] = value;
      value = 0;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      if (++digits > 9) return false;
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
    } else {
      return false;
    }
  }
  if (digits == 0 || field != 2) return false;
  numbers[2] = value;
  return true;
}

}  // namespace

PrefixTownTable::PrefixTownTable(const std::string& file) {
  try {
    platform::TextReader lines(platform::ReferenceFile(file));
    std::int64_t line = 0;
    while (!lines.AtEnd()) {
      const std::string_view text = lines.NextLine();
      ++line;
      std::optional<std::uint32_t> numbers[3];
      if (!PlainNumbers(text, numbers)) {
        const std::vector<std::string> fields = SplitFields(text);
        if (fields.size() == 3)
          for (std::size_t k = 0; k < 3; ++k) numbers[k] = WholeNumber(fields[k]);
      }
      const std::optional<std::uint32_t>& area = numbers[0];
      const std::optional<std::uint32_t>& prefix = numbers[1];
      const std::optional<std::uint32_t>& record = numbers[2];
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
